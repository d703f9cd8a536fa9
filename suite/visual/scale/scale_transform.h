#pragma once
// The map between values and pixels along an axis scale: pixel = K * v + D on a linear scale, K * ln v + D on a
// logarithmic one. Pixels are the control's own, x along a horizontal scale and y along a vertical one.

#include <optional>

#include "platform/runtime/types.h"
#include "suite/visual/scale/scale_settings.h"

struct TScaleTransform {
  double K = 1;
  double D = 0;
  bool Logarithmic = false;
  // Where a value at or below 1e-100 lands on a logarithmic scale.
  Integer LogFloorPixel = 0;

  // Rounded (halves to even) and saturated to the Integer range; a NaN gives 0.
  Integer ToPixel(double Value) const;
  // No guard against K = 0.
  double ToValue(Integer Pixel) const;
};

// The transform of a scale of Width x Height pixels: RangeLow at the left margin or the bottom margin, RangeHigh
// at the other end. Without room along the axis K = 0 and every value lands at Width / 2. None when the range
// ends are equal, or on a logarithmic scale with an end at or below 0 (the previous transform then stays).
std::optional<TScaleTransform> ScaleTransformFor(const TScaleSettings& Settings, Integer Width, Integer Height);
