#include "suite/visual/scale/scale_transform.h"

#include <algorithm>
#include <cmath>

Integer TScaleTransform::ToPixel(double Value) const {
  double p;
  if (!Logarithmic)
    p = K * Value + D;
  else if (Value > 1e-100)
    p = K * std::log(Value) + D;
  else
    p = LogFloorPixel;
  if (std::isnan(p)) return 0;
  return static_cast<Integer>(std::nearbyint(std::clamp(p, -2147483647.0, 2147483647.0)));
}

double TScaleTransform::ToValue(Integer Pixel) const {
  const double t = (Pixel - D) / K;
  return Logarithmic ? std::exp(t) : t;
}

std::optional<TScaleTransform> ScaleTransformFor(const TScaleSettings& S, Integer Width, Integer Height) {
  if (S.RangeHigh == S.RangeLow) return std::nullopt;
  TScaleTransform t;
  t.Logarithmic = S.Logarithmic;
  t.LogFloorPixel = S.RangeLow > S.RangeHigh ? Width : 0;
  const double length = S.Horizontal() ? double(Width) - S.MarginLeft - S.MarginRight - 1
                                       : double(Height) - S.MarginTop - S.MarginBottom - 1;
  if (length <= 0) {
    t.K = 0;
    t.D = Width / 2.0;
    return t;
  }
  if (S.Logarithmic && (S.RangeLow <= 0 || S.RangeHigh <= 0)) return std::nullopt;
  const double low = S.Logarithmic ? std::log(S.RangeLow) : S.RangeLow;
  const double high = S.Logarithmic ? std::log(S.RangeHigh) : S.RangeHigh;
  if (S.Horizontal()) {
    t.K = length / (high - low);
    t.D = S.MarginLeft - t.K * low;
  } else {
    t.K = length / (low - high);
    t.D = S.MarginTop - t.K * high;
  }
  return t;
}
