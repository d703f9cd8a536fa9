// The number helpers of the chart's pixel geometry (pixel_math.h).

#include "suite/visual/dodari/pixel_math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/runtime/rounding.h"

Int64 KRD_dodari::CeilInt(double v) {
  const Int64 r = detail::RoundSaturated(v);
  return v > static_cast<double>(r) && r < INT64_MAX ? r + 1 : r;
}

Int64 KRD_dodari::FloorInt(double v) {
  const Int64 r = detail::RoundSaturated(v);
  return v < static_cast<double>(r) && r > INT64_MIN ? r - 1 : r;
}

namespace detail {

bool ClipToGdiRange(Integer& a, Integer& b) {
  constexpr auto Limit = static_cast<Integer>(ItemPixelLimit);
  const Integer ca = std::clamp(a, -Limit, Limit);
  const Integer cb = std::clamp(b, -Limit, Limit);
  const bool changed = ca != a || cb != b;
  a = ca;
  b = cb;
  return changed;
}

bool ClipSegment(TPoint64& A, TPoint64& B, Int64 Limit) {
  // Liang-Barsky on the parameter t of A + t (B - A), 0 <= t <= 1.
  const double x0 = static_cast<double>(A.X), y0 = static_cast<double>(A.Y);
  const double dx = static_cast<double>(B.X) - x0, dy = static_cast<double>(B.Y) - y0;
  const double lim = static_cast<double>(Limit);
  double t0 = 0, t1 = 1;
  auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!edge(-dx, x0 + lim) || !edge(dx, lim - x0) || !edge(-dy, y0 + lim) || !edge(dy, lim - y0)) return false;
  auto at = [&](double t, double s, double d) {
    return std::clamp(static_cast<Int64>(std::nearbyint(s + t * d)), -Limit, Limit);
  };
  const TPoint64 a{at(t0, x0, dx), at(t0, y0, dy)};
  const TPoint64 b{at(t1, x0, dx), at(t1, y0, dy)};
  A = a;
  B = b;
  return true;
}

}  // namespace detail
