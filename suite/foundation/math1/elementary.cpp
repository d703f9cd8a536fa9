#include "suite/foundation/math1/elementary.h"

#include <cmath>

#include "platform/runtime/rounding.h"

Integer FloorInt(double X) {
  const Int64 r = detail::RoundClampInt32(X);
  return detail::ClampInt32(static_cast<double>(r) > X ? r - 1 : r);
}

double BilinearInterpolate(double Z00, double Z01, double Z10, double Z11, double Fx, double Fy) {
  const double a = Z00 + Fx * (Z10 - Z00);
  const double b = Z01 + Fx * (Z11 - Z01);
  return a + Fy * (b - a);
}

double ErrorFunction(double X) {
  const double z = std::fabs(X);
  const double t = 1 / (1 + 0.5 * z);
  const double p =
      -1.26551223 +
      t * (1.00002368 +
           t * (0.37409196 +
                t * (0.09678418 +
                     t * (-0.18628806 +
                          t * (0.27886807 + t * (-1.13520398 + t * (1.48851587 + t * (-0.82215223 + t * 0.17087277))))))));
  double e = t * std::exp(-z * z + p);
  if (X < 0) e = 2 - e;
  return 1 - e;
}
