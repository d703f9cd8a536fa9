// The mouse on the numeric input control: the caret and the selection with the left button in the text rows,
// the up/down buttons that step the value, and the gauge that sets it.

#include <algorithm>
#include <cmath>

#include "suite/foundation/krdbase/constants.h"
#include "suite/visual/numio/numio.h"

namespace {

// Index of the pivot nearest to V, the first one on a tie; 0 for a single pivot.
std::size_t NearestPivot(const TDoubleArray& Pivots, double V) {
  std::size_t best = 0;
  double distance = MaxReal;
  for (std::size_t i = 0; i < Pivots.size(); ++i) {
    const double d = std::fabs(Pivots[i] - V);
    if (d < distance) {
      distance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace

double TNumIO2::GaugeValueAt(Integer X) const {
  double v = FRangeLow + static_cast<double>(X - FGaugeLeftMargin) / FGaugeWidth * (FRangeHigh - FRangeLow);
  if (!ButtonPivots.empty()) v = ButtonPivots[NearestPivot(ButtonPivots, v)];
  return std::clamp(v, FRangeLow, FRangeHigh);
}

void TNumIO2::PressButton(bool Lower) {
  double v = Value();
  if (ButtonPivots.empty()) {
    v = std::clamp(Lower ? v - FButIncrem : v + FButIncrem, FRangeLow, FRangeHigh);
  } else {
    const double eps = std::exp(-FFixPointDecPlaces * Ln10);
    std::size_t k = NearestPivot(ButtonPivots, v);
    if (Lower && ButtonPivots[k] + eps >= v && k > 0) --k;
    if (!Lower && v >= ButtonPivots[k] - eps && k + 1 < ButtonPivots.size()) ++k;
    v = ButtonPivots[k];
  }
  SetValue(v);
  Changed();
}

void TNumIO2::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const Integer g = GaugeBand();
  const Integer h = Height();
  if (!FReadOnly) FCaretVisib = true;
  if (Y > 0 && Y < h - g) {
    const Integer i = IndexAtX(X);
    FCaretPos = i;
    FSelBegin = i;
    SetSelEnd(i);
    Repaint();
  }
  if (FGaugeVisible && Y > h - g && X >= FGaugeLeftMargin && X <= FGaugeLeftMargin + FGaugeWidth) {
    SetValue(GaugeValueAt(X));
    FValueChanged = true;
  }
  const Integer x0 = FLeftSpace + FTextBoxWidth + FButSpace;
  if (FButVisible && X > x0 && X < x0 + FButWidth && Y > 0 && Y < FButHeight) PressButton(Y > FButHeight / 2);
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TNumIO2::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  FMouseAreaCode = X > FLeftSpace + FTextBoxWidth ? 2 : X > FLeftSpace ? 1 : 0;
  if (Shift.Contains(ssLeft)) {
    const Integer g = GaugeBand();
    const Integer h = Height();
    if (Y > 0 && Y < h - g) {
      const Integer i = IndexAtX(X);
      if (i > FSelBegin)
        SetSelEnd(i);
      else
        SetSelBegin(i);
    }
    if (FGaugeVisible && Y > h - g && X >= FGaugeLeftMargin - 1 && X <= FGaugeLeftMargin + FGaugeWidth + 1) {
      SetValue(GaugeValueAt(X));
      FValueChanged = true;
      if (OnGaugeChange) OnGaugeChange(this, Shift, Value());
    }
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TNumIO2::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (FValueChanged) {
    FValueChanged = false;
    Changed();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}
