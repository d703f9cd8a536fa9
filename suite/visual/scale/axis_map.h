#pragma once
// The map between values and pixels along one axis: pixel = K * v + D on a linear axis, K * ln v + D on a
// logarithmic one. The axis scale (TScale), each layer of the chart (TCustomDOdari) and the contour plot's cells
// map through it; each of them builds the map from the two pixel ends of its axis.

#include <algorithm>
#include <cmath>

#include "platform/runtime/types.h"
#include "suite/visual/scale/log_floor.h"

namespace detail {

// The nearest integer of |v| <= 2^51, halves to even, in the default rounding mode: adding and taking away
// 1.5 * 2^52 leaves no fraction bits. It gives what nearbyint gives, without its call.
inline double RoundHalfEven(double v) {
  constexpr double Shift = 6755399441055744.0;
  return (v + Shift) - Shift;
}

// The limit of a pixel coordinate: the Integer range made symmetric, so that a pixel's negative is one too.
inline constexpr Int64 PixelLimit = 2147483647;

// The one rounding of a position to a pixel, for the scale, the chart and the contour plot, their drawing and
// their hit tests alike: v limited to -PixelLimit..PixelLimit and rounded, halves to even; a NaN gives 0.
inline Integer RoundToPixel(double v) {
  constexpr auto Limit = static_cast<double>(PixelLimit);
  if (std::isnan(v)) return 0;
  return static_cast<Integer>(RoundHalfEven(std::clamp(v, -Limit, Limit)));
}

}  // namespace detail

struct TAxisMap {
  double K = 1;
  double D = 0;
  bool Logarithmic = false;
  // Where a value at or below the log floor (1e-100) lands on a logarithmic axis.
  Integer LogFloorPixel = 0;

  Integer ToPixel(double Value) const {
    if (!Logarithmic) [[likely]]
      return detail::RoundToPixel(K * Value + D);
    if (Value > detail::LogFloor) return detail::RoundToPixel(K * std::log(Value) + D);
    return LogFloorPixel;
  }
  // No guard against K = 0.
  double ToValue(Integer Pixel) const {
    const double t = (Pixel - D) / K;
    return Logarithmic ? std::exp(t) : t;
  }

  friend bool operator==(const TAxisMap&, const TAxisMap&) = default;

  // The factors that put u0 on pixel p0 and u1 on pixel p1 (u the value, or its logarithm on a logarithmic axis;
  // u0 != u1). The two forms are the same map in exact arithmetic but round differently in the last place of D,
  // which decides the pixels of values that fall on a half: the scale takes D from its first end (FromFirstEnd),
  // the chart's layers from both ends (ThroughBothEnds).
  static TAxisMap FromFirstEnd(double u0, double p0, double u1, double p1) {
    TAxisMap m;
    m.K = (p1 - p0) / (u1 - u0);
    m.D = p0 - m.K * u0;
    return m;
  }
  static TAxisMap ThroughBothEnds(double u0, double p0, double u1, double p1) {
    TAxisMap m;
    m.K = (p1 - p0) / (u1 - u0);
    m.D = (p0 * u1 - p1 * u0) / (u1 - u0);
    return m;
  }
};
