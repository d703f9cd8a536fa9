// The chart's layer ranges: the chain of range operations (geometric rules, the isometric Y ranges, joins, the
// checks that decide what is taken), the zoom stack and the world-to-pixel factors that every taken range
// recomputes.

#include <cmath>

#include "suite/foundation/krdbase/errors.h"
#include "suite/visual/dodari/dodari.h"
#include "suite/visual/scale/log_floor.h"

namespace {

// The map of one axis that puts the range's low end on pixel PixLo and its high end on PixHi, both ends taken
// into its offset. A range that ends at or below 0 on a logarithmic axis cannot be mapped. Unlike the scale's
// map, a range of zero span, or one whose factors are not finite, maps everything to Middle.
TAxisMap LayerAxisMap(const TScaleProps& Props, double PixLo, double PixHi, double Middle) {
  double lo = Props.RangeLow();
  double hi = Props.RangeHigh();
  if (Props.Logarithmic()) {
    if (hi <= 0 || lo <= 0) throw EKRDDOdariError("Logarithmic axis must not be negative.");
    lo = std::log(lo);
    hi = std::log(hi);
  }
  TAxisMap m;
  if (hi != lo) m = TAxisMap::ThroughBothEnds(lo, PixLo, hi, PixHi);
  // An empty range, or one too wide for doubles, has no finite map.
  if (hi == lo || !std::isfinite(m.K) || !std::isfinite(m.D)) {
    m.K = 0;
    m.D = Middle;
  }
  return m;
}

// The map of an axis without room: everything at Middle.
TAxisMap CentreMap(double Middle) {
  TAxisMap m;
  m.K = 0;
  m.D = Middle;
  return m;
}

}  // namespace

void TCustomDOdari::CalcScaleFactors() {
  if (Loading()) return;
  const Integer W = Width();
  const Integer H = Height();
  const TDataArea area = DataArea();
  const auto left = static_cast<double>(area.Left), right = static_cast<double>(area.Right);
  const auto top = static_cast<double>(area.Top), bottom = static_cast<double>(area.Bottom);
  // The logarithmic switch, and the edge of the range's low end where values at or below the log floor land:
  // left or bottom, right or top on a reversed range.
  auto withLogFloor = [](TAxisMap m, const TScaleProps& Props, Integer LowEdge, Integer HighEdge) {
    m.Logarithmic = Props.Logarithmic();
    m.LogFloorPixel = Props.RangeLow() > Props.RangeHigh() ? HighEdge : LowEdge;
    return m;
  };
  for (Integer n = 1; n <= MaxLayers; ++n) {
    const TScaleProps& px = *FScalePropsX[n];
    const TScaleProps& py = *FScalePropsY[n];
    const TAxisMap x = area.SpanX() <= 0 ? CentreMap(W / 2.0) : LayerAxisMap(px, left, right, W / 2.0);
    const TAxisMap y = area.SpanY() <= 0 ? CentreMap(H / 2.0) : LayerAxisMap(py, bottom, top, H / 2.0);
    const TAxisMap mx = withLogFloor(x, px, 0, W);
    const TAxisMap my = withLogFloor(y, py, H, 0);
    if (mx == FMapX[n] && my == FMapY[n]) continue;
    FMapX[n] = mx;
    FMapY[n] = my;
    LayerMapChanged(n);
  }
}

bool TCustomDOdari::IsometricHalf(double XSpan, double& Half) const {
  const TDataArea area = DataArea();
  const auto w = static_cast<double>(area.PixelsX());
  const auto h = static_cast<double>(area.PixelsY());
  if (w <= 0) return false;
  Half = XSpan * h / w * Fyasp / Fxasp / 2;
  return true;
}

void TCustomDOdari::AdjustIsometric(Integer Layer) {
  TScaleProps& x = *FScalePropsX[Layer];
  TScaleProps& y = *FScalePropsY[Layer];
  double half = 0;
  if (!IsometricHalf(x.RangeHigh() - x.RangeLow(), half)) return;
  const double cy = (y.RangeHigh() + y.RangeLow()) / 2;
  y.SetRangeHigh(cy + half);
  y.SetRangeLow(cy - half);
}

void TCustomDOdari::SetRange(Integer Layer, double xLo, double yLo, double xHi, double yHi) {
  if (Layer != 0 && !FScalePropsX.Valid(Layer)) return;
  // All 16 layers change under one suppression: the picture is drawn once at its end, not after each layer.
  TPaintSuppression suppress(*this);
  if (Layer == 0) {
    for (Integer L = 1; L <= MaxLayers; ++L) ApplyLayerRange(L, xLo, yLo, xHi, yHi, true, false);
  } else {
    ApplyLayerRange(Layer, xLo, yLo, xHi, yHi, true, false);
  }
  suppress.Restore();
  if (!Loading()) RepaintRule();
}

void TCustomDOdari::ApplyLayerRange(Integer Layer, double xLo, double yLo, double xHi, double yHi, bool Push,
                                    bool Limit) {
  if (!FScalePropsX.Valid(Layer)) return;
  // An empty request is widened: by 10 % each way on a logarithmic axis, by MinRange in all on a linear one.
  auto widen = [](const TScaleProps& Props, double& lo, double& hi) {
    if (lo != hi) return;
    if (Props.Logarithmic()) {
      lo /= 1.1;
      hi *= 1.1;
    } else {
      lo -= Props.MinRange() / 2;
      hi += Props.MinRange() / 2;
    }
  };
  widen(*FScalePropsX[Layer], xLo, xHi);
  widen(*FScalePropsY[Layer], yLo, yHi);
  double half = 0;
  if (FIsometric && IsometricHalf(xHi - xLo, half)) {
    const double cy = (yHi + yLo) / 2;
    yHi = cy + half;
    yLo = cy - half;
  }
  SetLayerRangeJoined(Layer, xLo, yLo, xHi, yHi, Push, Limit);
}

void TCustomDOdari::SetLayerRangeJoined(Integer Layer, double xLo, double yLo, double xHi, double yHi, bool Push,
                                        bool Limit) {
  if (!FScalePropsX.Valid(Layer)) return;
  TPaintSuppression suppress(*this);
  const TJointLayers& joins = *FJointLayers;
  if (joins.GetMasterLayerX(Layer) != Layer) {
    xLo = FScalePropsX[Layer]->RangeLow();
    xHi = FScalePropsX[Layer]->RangeHigh();
  }
  if (joins.GetMasterLayerY(Layer) != Layer) {
    yLo = FScalePropsY[Layer]->RangeLow();
    yHi = FScalePropsY[Layer]->RangeHigh();
  }
  SetLayerRange(Layer, xLo, yLo, xHi, yHi, Push, Limit);
  // Only the layers joined directly to this one follow it.
  for (Integer i = 1; i <= MaxLayers; ++i) {
    if (i == Layer) continue;
    const Integer mx = joins.GetMasterLayerX(i);
    const Integer my = joins.GetMasterLayerY(i);
    if (mx != Layer && my != Layer) continue;
    const TScaleProps& x = *FScalePropsX[mx];
    const TScaleProps& y = *FScalePropsY[my];
    SetLayerRange(i, x.RangeLow(), y.RangeLow(), x.RangeHigh(), y.RangeHigh(), true, false);
  }
  suppress.Restore();
}

namespace {

// Keeps a requested range end inside the zoom limits lowest..highest; with KeepSpan the other end moves along.
void LimitRange(double lowest, double highest, bool KeepSpan, double& lo, double& hi) {
  const double span = hi - lo;
  if (lowest > lo) {
    lo = lowest;
    if (KeepSpan) hi = lo + span;
  }
  if (lo > highest) {
    lo = highest;
    if (KeepSpan) hi = lo + span;
  }
  if (lowest > hi) {
    hi = lowest;
    if (KeepSpan) lo = hi - span;
  }
  if (hi > highest) {
    hi = highest;
    if (KeepSpan) lo = hi - span;
  }
}

// Takes a requested range into the settings' fields when it is at least 0.99 MinRange wide; a logarithmic axis
// takes each end only from 1e-100 on. True when an end was written.
bool TakeRange(TScaleProps& Props, double& FieldLow, double& FieldHigh, double lo, double hi) {
  if (!(std::fabs(lo - hi) >= 0.99 * Props.MinRange())) return false;
  if (!Props.Logarithmic()) {
    FieldHigh = hi;
    FieldLow = lo;
    return true;
  }
  bool written = false;
  if (lo >= detail::LogFloor) {
    FieldLow = lo;
    written = true;
  }
  if (hi >= detail::LogFloor) {
    FieldHigh = hi;
    written = true;
  }
  return written;
}

}  // namespace

void TCustomDOdari::SetLayerRange(Integer Layer, double xLo, double yLo, double xHi, double yHi, bool Push,
                                  bool Limit) {
  if (!FScalePropsX.Valid(Layer)) return;
  const bool limited = FZoomRange[0] != 0 || FZoomRange[1] != 0 || FZoomRange[2] != 0 || FZoomRange[3] != 0;
  if (Limit && limited) {
    const bool pan = RcMouseAction == maPan;
    LimitRange(FZoomRange[0], FZoomRange[2], pan || RcMouseAction == maPanHoriz, xLo, xHi);
    LimitRange(FZoomRange[1], FZoomRange[3], pan || RcMouseAction == maPanVert, yLo, yHi);
  }
  // The fields are written directly: the settings send no notice.
  TScaleProps& px = *FScalePropsX[Layer];
  TScaleProps& py = *FScalePropsY[Layer];
  const bool takenX = TakeRange(px, px.FRangeLow, px.FRangeHigh, xLo, xHi);
  const bool takenY = TakeRange(py, py.FRangeLow, py.FRangeHigh, yLo, yHi);
  SyncScaleFromProps(FScalesX[Layer], &px);
  SyncScaleFromProps(FScalesY[Layer], &py);
  if ((takenX || takenY) && Push) PushZoomStack();
  CalcScaleFactors();
}

void TCustomDOdari::PushZoomStack() {
  if (Loading()) return;
  for (Integer L = 1; L <= MaxLayers; ++L) {
    const TScaleProps& x = *FScalePropsX[L];
    const TScaleProps& y = *FScalePropsY[L];
    FZoomStack[L][FZStackPoi] = TRectDouble{x.RangeLow(), y.RangeHigh(), x.RangeHigh(), y.RangeLow()};
  }
  FZStackPoi = FZStackPoi >= ZoomStackDepth ? 1 : FZStackPoi + 1;
}

void TCustomDOdari::ClearZoomStack() {
  for (Integer L = 1; L <= MaxLayers; ++L) FZoomStack[L].Fill(TRectDouble{});
  FZStackPoi = 1;
  PushZoomStack();
}

TRectDouble TCustomDOdari::GetZoomStackEntry(Integer Layer, Integer StackIx) const {
  if (!FZoomStack.Valid(Layer) || StackIx < 1 - ZoomStackDepth || StackIx > 0) return TRectDouble{};
  Integer slot = FZStackPoi + StackIx - 1;
  if (slot < 1) slot += ZoomStackDepth;
  return FZoomStack[Layer][slot];
}
