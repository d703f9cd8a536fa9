#include "suite/foundation/krdbase/helpers.h"

#include <array>
#include <cmath>

#include "platform/runtime/random.h"

namespace {
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}
constexpr auto kCrcTable = MakeCrcTable();

bool gGaussCached = false;
double gGaussValue = 0;
}  // namespace

std::uint32_t Crc32Step(std::uint8_t b, std::uint32_t c) { return kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8); }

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
