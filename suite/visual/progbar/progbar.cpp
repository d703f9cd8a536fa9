#include "suite/visual/progbar/progbar.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/gui/timer.h"
#include "suite/foundation/krdbase/drawing.h"

TProgBar::TProgBar(TComponent* AOwner) : TGraphicControl(AOwner) {
  FBarColorArray.front() = clBlue;
  FBarColorArray.back() = clRed;
  detail::FillGradient(FBarColorArray);
  FTimer = new TTimer(this);
  FTimer->SetEnabled(false);
  FTimer->OnTimer = [this](TObject*) { AutoIncTick(); };
  SetBounds(Left(), Top(), 300, 28);
}

TProgBar::~TProgBar() { delete FTimer; }

template <class T>
void TProgBar::Store(T& Field, T Value) {
  if (Field == Value) return;
  Field = Value;
  Repaint();
}

void TProgBar::SetValue(double Value) {
  if (Value == FProgValue) return;
  const bool same = ShowsValue(Value);
  FProgValue = Value;
  if (same) return;
  // The values between the ends come in runs (a load's progress): the screen shows them at its pace. A value at
  // an end or beyond, where such a run starts and ends, shows at once.
  if (Value > FProgMin && Value < FProgMax)
    RepaintPaced();
  else
    Repaint();
}

detail::TBarLayout TProgBar::Layout() const {
  return {Width(), Height(), FMarginLeft, FMarginTop, FMarginRight, FMarginBottom, FDirection};
}

bool TProgBar::ShowsValue(double Value) const {
  if (!FPictureCurrent || std::isnan(Value)) return false;
  if (FShowValue && (OnShowValue || detail::ProgBarValueText(Value, FTextDecPlaces) != FPaintedText)) return false;
  return detail::BarLength(Value, FProgMin, FProgMax, detail::TrackExtent(Layout())) == FPaintedLength;
}

void TProgBar::Invalidate() {
  FPictureCurrent = false;
  TGraphicControl::Invalidate();
}
void TProgBar::SetMax(double Value) { Store(FProgMax, Value); }
void TProgBar::SetMin(double Value) { Store(FProgMin, Value); }

void TProgBar::SetRange(double AMin, double AMax) {
  FProgMin = std::min(AMin, AMax);
  FProgMax = std::max(AMin, AMax);
  Repaint();
}

void TProgBar::SetDirection(TDirection Value) { Store(FDirection, Value); }
void TProgBar::SetFrameStyleOuter(TFrameStyle Value) { Store(FOuterFrameSt, Value); }
void TProgBar::SetFrameStyleInner(TFrameStyle Value) { Store(FInnerFrameSt, Value); }
void TProgBar::SetColorMargin(TColor Value) { Store(FColorMargin, Value); }
void TProgBar::SetColorBackGnd(TColor Value) { Store(FColorBakG, Value); }
void TProgBar::SetShowColorGradient(bool Value) { Store(FColorGrad, Value); }
void TProgBar::SetColorGrid(TColor Value) { Store(FColorGrid, Value); }
void TProgBar::SetGridDist(Integer Value) { Store(FGridDist, Value); }
void TProgBar::SetColorMapMode(TColorMapping Value) { Store(FColorMapMode, Value); }
void TProgBar::SetMarginLeft(Integer Value) { Store(FMarginLeft, Value); }
void TProgBar::SetMarginRight(Integer Value) { Store(FMarginRight, Value); }
void TProgBar::SetMarginTop(Integer Value) { Store(FMarginTop, Value); }
void TProgBar::SetMarginBottom(Integer Value) { Store(FMarginBottom, Value); }
void TProgBar::SetTextAlignment(TAlignment Value) { Store(FAlignment, Value); }

void TProgBar::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme) return;
  FColorScheme = Value;
  FColGrayLine = detail::SchemeShadowColor(Value);
  FColWhiteLine = detail::SchemeHighlightColor(Value);
  Repaint();
}

void TProgBar::SetColorMin(TColor Value) {
  FBarColorArray.front() = Value;
  detail::FillGradient(FBarColorArray);
  Repaint();
}

void TProgBar::SetColorMax(TColor Value) {
  FBarColorArray.back() = Value;
  detail::FillGradient(FBarColorArray);
  Repaint();
}

namespace {
std::size_t GradientSlot(Integer Ix) {
  if (Ix < 0 || Ix >= detail::ProgBarGradientSize)
    throw ERangeError("Gradient index " + std::to_string(Ix) + " out of range 0..1023");
  return static_cast<std::size_t>(Ix);
}
}  // namespace

TColor TProgBar::GetBarColorElem(Integer Ix) const { return FBarColorArray[GradientSlot(Ix)]; }
void TProgBar::SetBarColorElem(Integer Ix, TColor Value) {
  FBarColorArray[GradientSlot(Ix)] = Value;
  FPictureCurrent = false;
}

void TProgBar::SetBackGroundImg(const std::string& Value) {
  if (Value.empty()) {
    FBakGndFile.clear();
  } else {
    try {
      AuxBmp.LoadFromFile(Value);
      FBakGndFile = Value;
    } catch (const Exception&) {
      // A picture that cannot be loaded is ignored: the track keeps what it showed.
    }
  }
  Repaint();
}

void TProgBar::SetTextVisible(bool Value) {
  FShowValue = Value;
  Repaint();
}

void TProgBar::SetTextPosX(Integer Value) {
  FTextPosX = std::clamp(Value, 0, std::max(Width(), 0));
  Repaint();
}

void TProgBar::SetTextPosY(Integer Value) {
  FTextPosY = std::clamp(Value, 0, std::max(Height(), 0));
  Repaint();
}

void TProgBar::SetTextDecPlaces(Integer Value) {
  FTextDecPlaces = std::clamp(Value, -2, 10);
  Repaint();
}

void TProgBar::SetTextAngle(Integer Value) {
  FTextAngle = std::clamp(Value, 0, 360);
  Repaint();
}

void TProgBar::SetAutoIncStep(double Value) {
  if (Value != 0) FAutoIncStep = Value;
}

void TProgBar::SetAutoInc(bool Value) {
  if (Value == FTimerEnabled) return;
  FTimerEnabled = Value;
  if (Value)
    RestartWithStartInterval();
  else if (!Designing())
    FTimer->SetEnabled(false);
}

void TProgBar::SetStartInterval(Integer Value) {
  Value = std::max(Value, 10);
  if (Value == FStartIv) return;
  FStartIv = Value;
  RestartWithStartInterval();
}

void TProgBar::SetRepeatInterval(Integer Value) {
  Value = std::max(Value, 10);
  if (Value == FRepeatIv) return;
  FRepeatIv = Value;
  SwitchToRepeatInterval();
}

void TProgBar::SetOnAutoInc(TNotifyEvent Value) {
  FOnAutoInc = std::move(Value);
  SwitchToRepeatInterval();
}

void TProgBar::RestartWithStartInterval() {
  FIsStart = true;
  if (Designing()) return;
  FTimer->SetEnabled(false);
  if (FTimerEnabled && FStartIv > 0) StartTimer(FStartIv);
}

void TProgBar::SwitchToRepeatInterval() {
  FIsStart = false;
  if (Designing()) return;
  FTimer->SetEnabled(false);
  if (FTimerEnabled && FRepeatIv > 0) StartTimer(FRepeatIv);
}

void TProgBar::StartTimer(Integer Interval) {
  FTimer->SetInterval(static_cast<unsigned>(Interval));
  FTimer->SetEnabled(true);
  if (FTimer->Active()) return;
  FTimer->SetEnabled(false);
  detail::RaiseComponentError<EKRDProgBar>(this, "no timer available");
}

void TProgBar::AutoIncTick() {
  if (FIsStart) SwitchToRepeatInterval();
  FProgValue += FAutoIncStep;
  Repaint();
  if (FOnAutoInc) FOnAutoInc(this);
}

void TProgBar::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TProgBar*>(Source);
  if (other == nullptr) {
    TGraphicControl::Assign(Source);
    return;
  }
  FOuterFrameSt = other->FOuterFrameSt;
  FInnerFrameSt = other->FInnerFrameSt;
  FProgValue = other->FProgValue;
  FProgMax = other->FProgMax;
  FProgMin = other->FProgMin;
  FDirection = other->FDirection;
  FBarColorArray = other->FBarColorArray;
  FColorMargin = other->FColorMargin;
  FColorBakG = other->FColorBakG;
  FColorGrid = other->FColorGrid;
  FColBlackLine = other->FColBlackLine;
  FColGrayLine = other->FColGrayLine;
  FColWhiteLine = other->FColWhiteLine;
  FColorScheme = other->FColorScheme;
  FColorGrad = other->FColorGrad;
  FColorMapMode = other->FColorMapMode;
  FGridDist = other->FGridDist;
  FMarginLeft = other->FMarginLeft;
  FMarginRight = other->FMarginRight;
  FMarginTop = other->FMarginTop;
  FMarginBottom = other->FMarginBottom;
  FBakGndFile = other->FBakGndFile;
  FTextPosX = other->FTextPosX;
  FTextPosY = other->FTextPosY;
  FTextDecPlaces = other->FTextDecPlaces;
  FTextAngle = other->FTextAngle;
  FAlignment = other->FAlignment;
  FShowValue = other->FShowValue;
  OnShowValue = other->OnShowValue;
  Repaint();
}

void TProgBar::AssignTo(TPersistent* Dest) {
  // Only into a bar of whose class this one is an instance.
  auto* dest = dynamic_cast<TProgBar*>(Dest);
  if (dest != nullptr && (typeid(*dest) == typeid(TProgBar) || typeid(*dest) == typeid(*this))) {
    dest->Assign(this);
    return;
  }
  TGraphicControl::AssignTo(Dest);
}
