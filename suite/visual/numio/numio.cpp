#include "suite/visual/numio/numio.h"

#include <algorithm>
#include <typeinfo>

#include "platform/gui/timer.h"
#include "suite/foundation/krdbase/drawing.h"

TNumIO2::TNumIO2(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  TCustomControl::SetBounds(Left(), Top(), 160, 28);
  FCaretTimer = new TTimer(this);
  FCaretTimer->SetEnabled(false);
  FCaretTimer->SetInterval(500);
  FCaretTimer->OnTimer = [this](TObject*) { CaretTimerTick(); };
  FSuppressPaint = false;
  StartCaret();
}

TNumIO2::~TNumIO2() { delete FCaretTimer; }

template <class T>
void TNumIO2::Store(T& Field, T Value) {
  if (Field == Value) return;
  Field = Value;
  Repaint();
}

void TNumIO2::SetAlignment(TAlignment Value) { Store(FAlignment, Value); }
void TNumIO2::SetAutoSize(bool Value) { Store(FAutoSize, Value); }
void TNumIO2::SetButVisible(bool Value) { Store(FButVisible, Value); }
void TNumIO2::SetBut3D(bool Value) { Store(FBut3D, Value); }
void TNumIO2::SetButHeight(Integer Value) { Store(FButHeight, std::clamp(Value, 18, std::max(18, Height()))); }
void TNumIO2::SetButWidth(Integer Value) { Store(FButWidth, std::clamp(Value, 8, 50)); }
void TNumIO2::SetButIncrem(double Value) { Store(FButIncrem, Value); }
void TNumIO2::SetButSpace(Integer Value) { Store(FButSpace, std::clamp(Value, 0, 50)); }
void TNumIO2::SetButColor(TColor Value) { Store(FButColor, Value); }
void TNumIO2::SetColorBoxBG(TColor Value) { Store(FColorBoxBG, Value); }
void TNumIO2::SetColorBoxText(TColor Value) { Store(FColorBoxText, Value); }
void TNumIO2::SetColorOutBG(TColor Value) { Store(FColorOutBG, Value); }
void TNumIO2::SetColorOutText(TColor Value) { Store(FColorOutText, Value); }
void TNumIO2::SetFrameStyle(TFrameStyle Value) { Store(FFrameStyle, Value); }
void TNumIO2::SetGaugeColor(TColor Value) { Store(FGaugeColor, Value); }
void TNumIO2::SetGaugeColorBg(TColor Value) { Store(FGaugeColorBg, Value); }
void TNumIO2::SetGaugeColorFrame(TColor Value) { Store(FGaugeColorFrame, Value); }
void TNumIO2::SetGaugeFrameStyle(TFrameStyle Value) { Store(FGaugeFrameStyle, Value); }
void TNumIO2::SetGaugeVisible(bool Value) { Store(FGaugeVisible, Value); }
void TNumIO2::SetHideSelection(bool Value) { Store(FHideSelection, Value); }
void TNumIO2::SetLeftTextAlignment(TAlignment Value) { Store(FLeftTextAlignment, Value); }
void TNumIO2::SetRightTextAlignment(TAlignment Value) { Store(FRightTextAlignment, Value); }
void TNumIO2::SetTextBoxWidth(Integer Value) { Store(FTextBoxWidth, Value); }
void TNumIO2::SetLeftText(const std::string& Value) { Store(FLeftText, Value); }
void TNumIO2::SetRightText(const std::string& Value) { Store(FRightText, Value); }

void TNumIO2::SetColorWarnBG(TColor Value) {
  FColorWarnBG = Value;
  Repaint();
}

void TNumIO2::SetColorWarnText(TColor Value) {
  FColorWarnText = Value;
  Repaint();
}

void TNumIO2::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme) return;
  FColorScheme = Value;
  FColGrayLine = detail::SchemeShadowColor(Value);
  FColWhiteLine = detail::SchemeHighlightColor(Value);
  Repaint();
}

void TNumIO2::SetGaugeHeight(Integer Value) {
  Store(FGaugeHeight, std::max(std::min(Value, Height() - FGaugeTopMargin - 18), 3));
}

void TNumIO2::SetGaugeLeftMargin(Integer Value) {
  Store(FGaugeLeftMargin, std::max(std::min(Value, Width() - FGaugeWidth), 0));
}

void TNumIO2::SetGaugeTopMargin(Integer Value) {
  Store(FGaugeTopMargin, std::max(std::min(Value, Height() - FGaugeHeight - 18), 0));
}

void TNumIO2::SetGaugeWidth(Integer Value) {
  Store(FGaugeWidth, std::min(std::max(Value, 10), Width() - FGaugeLeftMargin));
}

void TNumIO2::SetLeftSpace(Integer Value) {
  if (Value < 0 || Value == FLeftSpace) return;
  FLeftSpace = std::min(Value, Width());
  Repaint();
}

void TNumIO2::SetRangeHigh(double Value) {
  FRangeHigh = Value;
  if (FRangeLow > Value) FRangeLow = Value;
  Repaint();
}

void TNumIO2::SetRangeLow(double Value) {
  FRangeLow = Value;
  if (FRangeHigh < Value) FRangeHigh = Value;
  Repaint();
}

void TNumIO2::SetSelBegin(Integer Value) {
  Value = std::clamp(Value, 0, static_cast<Integer>(FInBuffer.size()));
  FSelBegin = Value;
  FCaretPos = Value;
  if (FSelEnd < Value) FSelEnd = Value;
  Repaint();
}

void TNumIO2::SetSelEnd(Integer Value) {
  Value = std::clamp(Value, 0, static_cast<Integer>(FInBuffer.size()));
  FSelEnd = Value;
  FCaretPos = Value;
  if (FSelBegin > Value) FSelBegin = Value;
  Repaint();
}

void TNumIO2::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  AHeight = std::max(AHeight, 18);
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FButHeight > AHeight) FButHeight = AHeight;
  Repaint();
}

void TNumIO2::SetEnabled(bool Value) {
  FEnabled = Value;
  TCustomControl::SetEnabled(Value);
  Repaint();
}

void TNumIO2::Changed() {
  if (OnChange) OnChange(this);
}

void TNumIO2::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TNumIO2*>(Source);
  if (other == nullptr) {
    TCustomControl::Assign(Source);
    return;
  }
  FLeftSpace = other->FLeftSpace;
  FTextBoxWidth = other->FTextBoxWidth;
  FFixPointDecPlaces = other->FFixPointDecPlaces;
  FSignificantDigits = other->FSignificantDigits;
  FLeftText = other->FLeftText;
  FRightText = other->FRightText;
  FFrameStyle = other->FFrameStyle;
  FAlignment = other->FAlignment;
  FRightTextAlignment = other->FRightTextAlignment;
  FLeftTextAlignment = other->FLeftTextAlignment;
  FColorBoxBG = other->FColorBoxBG;
  FColorBoxText = other->FColorBoxText;
  FColorOutBG = other->FColorOutBG;
  FColorOutText = other->FColorOutText;
  FColBlackLine = other->FColBlackLine;
  FColGrayLine = other->FColGrayLine;
  FColWhiteLine = other->FColWhiteLine;
  FColorScheme = other->FColorScheme;
  FInputFormat = other->FInputFormat;
  FInBuffer = other->FInBuffer;
  FCaretPos = other->FCaretPos;
  FCaretVisib = other->FCaretVisib;
  FMouseAreaCode = other->FMouseAreaCode;
  FColorWarnBG = other->FColorWarnBG;
  FColorWarnText = other->FColorWarnText;
  FSelBegin = other->FSelBegin;
  FSelEnd = other->FSelEnd;
  FDecPlaceSep = other->FDecPlaceSep;
  FKeyShifted = other->FKeyShifted;
  FKeyCntrl = other->FKeyCntrl;
  FHideSelection = other->FHideSelection;
  FRangeHigh = other->FRangeHigh;
  FRangeLow = other->FRangeLow;
  FOnlineCheck = other->FOnlineCheck;
  FBeep = other->FBeep;
  FReadOnly = other->FReadOnly;
  FAutoSize = other->FAutoSize;
  Repaint();
}

void TNumIO2::AssignTo(TPersistent* Dest) {
  // Only into a control of whose class this one is an instance; a base class of TNumIO2 is refused, as it
  // would hand the call back to Assign.
  auto* dest = dynamic_cast<TNumIO2*>(Dest);
  if (dest != nullptr && (typeid(*dest) == typeid(TNumIO2) || typeid(*dest) == typeid(*this))) {
    dest->Assign(this);
    return;
  }
  TCustomControl::AssignTo(Dest);
}
