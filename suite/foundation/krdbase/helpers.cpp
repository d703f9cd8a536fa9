#include "suite/foundation/krdbase/helpers.h"

#include <array>
#include <cmath>

#include "platform/runtime/random.h"

namespace {
bool gGaussCached = false;
double gGaussValue = 0;
}  // namespace

double GaussRandomValue() {
  if (gGaussCached) {
    gGaussCached = false;
    return gGaussValue;
  }
  gGaussCached = true;
  double u = 0;
  double v = 0;
  double s = 0;
  do {
    u = 2 * Random() - 1;
    v = 2 * Random() - 1;
    s = u * u + v * v;
  } while (s >= 1 || s == 0);  // s = 0 would give ln(0)
  const double f = std::sqrt(-2 * std::log(s) / s);
  gGaussValue = u * f;
  return v * f;
}

void ResetGaussRandomValue() { gGaussCached = false; }

void SwapValues(std::int32_t& a, std::int32_t& b) {
  const std::int32_t t = a;
  a = b;
  b = t;
}

void SwapValues(double& a, double& b) {
  const double t = a;
  a = b;
  b = t;
}
