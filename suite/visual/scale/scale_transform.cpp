#include "suite/visual/scale/scale_transform.h"

#include <cmath>

std::optional<TAxisMap> ScaleTransformFor(const TScaleSettings& S, Integer Width, Integer Height) {
  if (S.RangeHigh == S.RangeLow) return std::nullopt;
  const Integer floorPixel = S.RangeLow > S.RangeHigh ? Width : 0;
  const double length = S.Horizontal() ? double(Width) - S.MarginLeft - S.MarginRight - 1
                                       : double(Height) - S.MarginTop - S.MarginBottom - 1;
  TAxisMap t;
  if (length <= 0) {
    t.K = 0;
    t.D = Width / 2.0;
  } else {
    if (S.Logarithmic && (S.RangeLow <= 0 || S.RangeHigh <= 0)) return std::nullopt;
    const double low = S.Logarithmic ? std::log(S.RangeLow) : S.RangeLow;
    const double high = S.Logarithmic ? std::log(S.RangeHigh) : S.RangeHigh;
    // The first end is the one at the smaller pixel: the low end of a horizontal scale, the high end of a
    // vertical one.
    if (S.Horizontal())
      t = TAxisMap::FromFirstEnd(low, S.MarginLeft, high, S.MarginLeft + length);
    else
      t = TAxisMap::FromFirstEnd(high, S.MarginTop, low, S.MarginTop + length);
  }
  t.Logarithmic = S.Logarithmic;
  t.LogFloorPixel = floorPixel;
  return t;
}
