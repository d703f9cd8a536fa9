#pragma once
// The value-to-pixel map of an axis scale (TAxisMap), from its settings. Pixels are the control's own, x along a
// horizontal scale and y along a vertical one.

#include <optional>

#include "platform/runtime/types.h"
#include "suite/visual/scale/axis_map.h"
#include "suite/visual/scale/scale_settings.h"

// The map of a scale of Width x Height pixels: RangeLow at the left margin or the bottom margin, RangeHigh at the
// other end; a value at or below the log floor lands at pixel Width on a reversed range, else at 0. Without room
// along the axis K = 0 and every value lands at Width / 2. None when the range ends are equal, or on a logarithmic
// scale with an end at or below 0 (the previous map then stays).
std::optional<TAxisMap> ScaleTransformFor(const TScaleSettings& Settings, Integer Width, Integer Height);
