// Mouse operations of the colour scale: dragging the cross-hair, and moving or stretching both ranges.

#include <algorithm>

#include "platform/runtime/rounding.h"
#include "suite/visual/colorscale/colorscale.h"

void TColorScale::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (FSettings.MouseAction != maZoomPanColors || Button != mbLeft) return;
  FMouseAnchorX = X;
  FMouseAnchorY = Y;
  FAnchorSclLow = FScale->RangeLow();
  FAnchorSclHigh = FScale->RangeHigh();
  // The outer 42 % at either end stretch that end, the middle moves the whole range.
  const Integer start = Horizontal() ? FSettings.MarginLeft : FSettings.MarginTop;
  const Integer length = Horizontal() ? Width() - FSettings.MarginLeft - FSettings.MarginRight : Height() - FSettings.MarginTop - FSettings.MarginBottom;
  const Integer a = start + detail::RoundClampInt32(0.42 * length);
  const Integer b = start + detail::RoundClampInt32(0.58 * length);
  const Integer at = Horizontal() ? X : Y;
  // Vertically the high values are at the top.
  const TZoomPanMode nearStart = Horizontal() ? zpmColZoomLeft : zpmColZoomRight;
  const TZoomPanMode nearEnd = Horizontal() ? zpmColZoomRight : zpmColZoomLeft;
  FZoomPanMode = at < a ? nearStart : at > b ? nearEnd : zpmPan;
}

void TColorScale::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (FSettings.MouseAction == maDragCrossH)
    DragCrossHair(Shift, X, Y);
  else if (FSettings.MouseAction == maZoomPanColors && Shift.Contains(ssLeft))
    DragColorRange(X, Y);
  if (OnMouseMoveInScale) {
    const bool inScale =
        FSettings.MarginLeft <= X && X <= Width() - FSettings.MarginRight && FSettings.MarginTop <= Y && Y <= Height() - FSettings.MarginBottom;
    OnMouseMoveInScale(this, inScale, Shift, FScale->ConvertPixelToScale(Horizontal() ? X : Y));
  }
}

void TColorScale::DragCrossHair(TShiftState Shift, Integer X, Integer Y) {
  if (!Shift.Contains(ssLeft) || FCrossHair->Mode() == chOff) {
    FLeftButWasDown = false;
    return;
  }
  // The first move after the press only arms the drag.
  if (FLeftButWasDown) {
    const double lo = std::min(FScale->RangeLow(), FScale->RangeHigh());
    const double hi = std::max(FScale->RangeLow(), FScale->RangeHigh());
    const double v = std::clamp(FScale->ConvertPixelToScale(Horizontal() ? X : Y), lo, hi);
    FCrossHair->SetPosX(v);
    FCrossHair->SetPosY(v);
    Repaint();
    if (OnCrossHairMove) OnCrossHairMove(this);
  }
  FLeftButWasDown = true;
}

void TColorScale::DragColorRange(Integer X, Integer Y) {
  const double span = FScale->RangeHigh() - FScale->RangeLow();
  const Integer length = Horizontal() ? Width() - FSettings.MarginLeft - FSettings.MarginRight : Height() - FSettings.MarginTop - FSettings.MarginBottom;
  if (length <= 0) return;
  // The shift per pixel follows the range of the moment, which a zoom has already changed.
  const double c = (Horizontal() ? X - FMouseAnchorX : FMouseAnchorY - Y) * span / length;
  double lo = FAnchorSclLow;
  double hi = FAnchorSclHigh;
  if (FZoomPanMode != zpmColZoomRight) lo -= c;
  if (FZoomPanMode != zpmColZoomLeft) hi -= c;
  FSettings.ScaleRangeLow = FSettings.ColorLow = lo;
  FSettings.ScaleRangeHigh = FSettings.ColorHigh = hi;
  FScale->SetRange(lo, hi);
  Repaint();
}

void TColorScale::MouseUp(TMouseButton Button, TShiftState, Integer, Integer) {
  if (FSettings.MouseAction == maZoomPanColors && Button == mbLeft && OnZoomPan) OnZoomPan(this);
}
