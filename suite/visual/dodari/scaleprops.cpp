#include "suite/visual/dodari/scaleprops.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "suite/visual/scale/log_floor.h"

TScaleProps::TScaleProps() { ResetComp(); }

TScaleProps::~TScaleProps() = default;

void TScaleProps::ResetComp() {
  FNotYetLoaded = true;
  if (!FDTFormat) FDTFormat = std::make_unique<TDTLabel>();
  if (!FFont) FFont = std::make_unique<TFont>();
  OnChange = nullptr;
  FCaption.clear();
  FCaptionPosX = 0;
  FCaptionPosY = 0;
  FCaptAlign = taCenter;
  FCaptAnchor = uaSclTopLft;
  FColorScale = 0;
  FDTFormat->OnChange = nullptr;
  SetDefaultAxisDateFormat(*FDTFormat);
  FDecPlaces = -2;
  FLogAx = false;
  FLabelType = ftNum;
  FMinTicks = 3;
  FRangeLow = 0;
  FRangeHigh = 1;
  FShortTicks = true;
  FScaleInscript.clear();
  FScaleType = sctXT;
  FScalePosX = 0;
  FScalePosY = 0;
  FMinRngDiff = 1e-10;
  FUserTickText.clear();
  FVisible = false;
  FFont->Assign(FFont.get());
  FFont->OnChange = [this](TObject*) { Changed(); };
}

void TScaleProps::Changed() {
  if (OnChange) OnChange(this);
}

template <class T>
void TScaleProps::Store(T& Field, T Value) {
  Field = Value;
  Changed();
}

void TScaleProps::SetCaption(const std::string& Value) { Store(FCaption, Value); }
void TScaleProps::SetCaptionPosX(Integer Value) { Store(FCaptionPosX, Value); }
void TScaleProps::SetCaptionPosY(Integer Value) { Store(FCaptionPosY, Value); }
void TScaleProps::SetCaptionAlignment(TAlignment Value) { Store(FCaptAlign, Value); }
void TScaleProps::SetCaptionAnchor(TScaleUnitAnchor Value) { Store(FCaptAnchor, Value); }
void TScaleProps::SetColorScale(TColor Value) { Store(FColorScale, Value); }
void TScaleProps::SetMinTicks(Integer Value) { Store(FMinTicks, Value); }
void TScaleProps::SetShortTicks(bool Value) { Store(FShortTicks, Value); }
void TScaleProps::SetScaleInscript(const std::string& Value) { Store(FScaleInscript, Value); }
void TScaleProps::SetScaleType(TScaleType Value) { Store(FScaleType, Value); }
void TScaleProps::SetUserTickText(const std::string& Value) { Store(FUserTickText, Value); }
void TScaleProps::SetVisible(bool Value) { Store(FVisible, Value); }
void TScaleProps::SetDecPlaces(Integer Value) { Store(FDecPlaces, std::clamp(Value, -3, 12)); }

void TScaleProps::SetDateFormat(TDTLabel* Value) {
  // The owned format keeps notifying whoever this object's owner bound it to, whatever the given one is bound to.
  TNotifyEvent binding = FDTFormat->OnChange;
  FDTFormat->Assign(Value);
  FDTFormat->OnChange = std::move(binding);
  Changed();
}

void TScaleProps::SetFont(TFont* Value) {
  FFont->Assign(Value);
  Changed();
}

void TScaleProps::SetLabelType(TFigType Value) {
  FLabelType = Value;
  if (Value == ftDateTime) FLogAx = false;
  if (Value == ftTime) FDecPlaces = 4;
  Changed();
}

void TScaleProps::SetLogarithmic(bool Value) {
  if (!Value || FNotYetLoaded || (FRangeLow >= detail::LogFloor && FRangeHigh >= detail::LogFloor && FLabelType != ftDateTime))
    FLogAx = Value;
  Changed();
}

void TScaleProps::StoreRangeEnd(double& Field, double Value) {
  if (!FLogAx || Value >= detail::LogFloor) Field = Value;
}

void TScaleProps::SetRangeLow(double Value) {
  if (std::fabs(FRangeHigh - Value) < FMinRngDiff) {
    FRangeLow = Value;
    FRangeHigh = Value + FMinRngDiff;
  } else {
    StoreRangeEnd(FRangeLow, Value);
  }
  Changed();
}

void TScaleProps::SetRangeHigh(double Value) {
  if (std::fabs(Value - FRangeLow) < FMinRngDiff) {
    FRangeHigh = Value;
    FRangeLow = Value - FMinRngDiff;
  } else {
    StoreRangeEnd(FRangeHigh, Value);
  }
  Changed();
}

void TScaleProps::SetMinRange(double Value) {
  if (!(Value > detail::LogFloor)) return;
  FMinRngDiff = Value;
  if (std::fabs(FRangeHigh - FRangeLow) < Value) {
    const double c = Center();
    FRangeLow = c - Value / 2;
    FRangeHigh = c + Value / 2;
    Changed();
  }
}

Integer TScaleProps::ScalePos() const noexcept {
  return FScaleType == sctYL || FScaleType == sctYR ? FScalePosX : FScalePosY;
}

void TScaleProps::SetScalePos(Integer Value) {
  if (FScaleType == sctYL || FScaleType == sctYR)
    FScalePosX = Value;
  else
    FScalePosY = Value;
  Changed();
}

void TScaleProps::CopySettings(const TScaleProps& s) {
  FCaption = s.FCaption;
  FCaptionPosX = s.FCaptionPosX;
  FCaptionPosY = s.FCaptionPosY;
  FCaptAlign = s.FCaptAlign;
  FCaptAnchor = s.FCaptAnchor;
  FColorScale = s.FColorScale;
  TNotifyEvent formatBinding = FDTFormat->OnChange;
  FDTFormat->Assign(s.FDTFormat.get());
  FDTFormat->OnChange = std::move(formatBinding);
  FDecPlaces = s.FDecPlaces;
  FLogAx = s.FLogAx;
  FLabelType = s.FLabelType;
  FMinTicks = s.FMinTicks;
  FNotYetLoaded = s.FNotYetLoaded;
  FRangeLow = s.FRangeLow;
  FRangeHigh = s.FRangeHigh;
  FShortTicks = s.FShortTicks;
  FScaleInscript = s.FScaleInscript;
  FScaleType = s.FScaleType;
  FScalePosX = s.FScalePosX;
  FScalePosY = s.FScalePosY;
  FMinRngDiff = s.FMinRngDiff;
  FUserTickText = s.FUserTickText;
  FVisible = s.FVisible;
  // Last, so that its notice finds every setting copied.
  FFont->Assign(s.FFont.get());
}

void TScaleProps::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TScaleProps*>(Source);
  if (s == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  OnChange = s->OnChange;
  FDTFormat->OnChange = s->FDTFormat->OnChange;
  CopySettings(*s);
}

void TScaleProps::AssignTo(TPersistent* Dest) {
  auto* d = dynamic_cast<TScaleProps*>(Dest);
  if (d != nullptr && typeid(*d) == typeid(*this))
    d->Assign(this);
  else
    TPersistent::AssignTo(Dest);
}

TScalePropsHoriz::TScalePropsHoriz() {
  SetScaleLocation(slBottom);
  ResetComp();
}

void TScalePropsHoriz::SetScaleLocation(TScaleLocationHoriz Value) {
  FScaleLoc = Value;
  FScaleType = Value == slTop ? sctXB : sctXT;
  Changed();
}

TScalePropsVert::TScalePropsVert() {
  SetScaleLocation(slLeft);
  ResetComp();
}

void TScalePropsVert::SetScaleLocation(TScaleLocationVert Value) {
  FScaleLoc = Value;
  FScaleType = Value == slLeft ? sctYR : sctYL;
  Changed();
}
