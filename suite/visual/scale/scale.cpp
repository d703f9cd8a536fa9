#include "suite/visual/scale/scale.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "suite/foundation/krdbase/drawing.h"

TScale::TScale(TComponent* AOwner) : TCustomControl(AOwner), FDTFormat(std::make_unique<TDTLabel>()) {
  FSuppressPaint = true;
  FScaleTickPos.reserve(MaxRecordedTicks);
  SetBounds(Left(), Top(), 400, 400);
  ResetComp();
}

TScale::~TScale() = default;

void TScale::ResetComp() {
  FSuppressPaint = true;
  FNotYetLoaded = true;
  FFrameStyle = fsLowered;
  FColorFG = 0;
  FColorBG = clBtnFace;
  FColBlackLine = 0;
  FColGrayLine = 0x808080;
  FColWhiteLine = 0xFFFFFF;
  FColorScheme = csBWG;
  FAxLog = false;
  FTransf_k = 1;
  FTransf_d = 0;
  FRangeLow = 0;
  FRangeHigh = 100;
  FShortTicks = true;
  FNumTicks = 3;
  FDecPlaces = -2;
  FDrawBaseLine = true;
  FTransparent = false;
  FLabelType = ftNum;
  FMarginTop = FMarginBottom = FMarginLeft = FMarginRight = 20;
  FIsHelper = false;
  FLblPosX = 4;
  FLblPosY = 4;
  FLblAlign = taCenter;
  FLblAnchor = uaSclTopLft;
  FUserTicktext.clear();
  FUnitLabel.clear();
  FForeignCv = nullptr;
  FForCvPosX = 0;
  FForCvPosY = 0;
  FScaleType = sctXB;
  OnScaleTickDrawn = nullptr;
  OnBeforeTickLabel = nullptr;
  OnBeforeScaleRendered = nullptr;
  OnAfterScaleRendered = nullptr;

  FDTFormat->SetTimeFormat(tfHHMMSS);
  FDTFormat->SetDateSeparator('-');
  FDTFormat->SetTimeSeparator(':');
  FDTFormat->SetYearLength(ylYYYY);
  FDTFormat->SetMonthName(true);
  FDTFormat->SetDateForTime(dtOnePerDay);
  FDTFormat->SetDateOrder(doDDMMYY);
  FDTFormat->OnChange = [this](TObject* Sender) { Changed(Sender); };
  CalcTransformParams();
}

void TScale::Loaded() {
  CalcTransformParams();
  FNotYetLoaded = false;
  RepaintRule();
}

void TScale::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  CalcTransformParams();
  RepaintRule();
}

detail::TControlPeer* TScale::CreatePeer(detail::TControlPeer* ParentPeer) {
  detail::TControlPeer* peer = TCustomControl::CreatePeer(ParentPeer);
  FSuppressPaint = false;
  return peer;
}

void TScale::RepaintRule() {
  if (!FTransparent || FIsHelper)
    Repaint();
  else
    Invalidate();
}

template <class T>
void TScale::StoreIfChanged(T& Field, T Value) {
  if (Field == Value) return;
  Field = Value;
  RepaintRule();
}

template <class T>
void TScale::Store(T& Field, T Value) {
  Field = Value;
  RepaintRule();
}

void TScale::SetCaption(const std::string& Value) { Store(FUnitLabel, Value); }
void TScale::SetCaptionPosX(Integer Value) { Store(FLblPosX, Value); }
void TScale::SetCaptionPosY(Integer Value) { Store(FLblPosY, Value); }
void TScale::SetCaptionAlignment(TAlignment Value) { Store(FLblAlign, Value); }
void TScale::SetCaptionAnchor(TScaleUnitAnchor Value) { Store(FLblAnchor, Value); }
void TScale::SetColorBackGnd(TColor Value) { StoreIfChanged(FColorBG, Value); }
void TScale::SetColorScale(TColor Value) { StoreIfChanged(FColorFG, Value); }
void TScale::SetFrameStyle(TFrameStyle Value) { StoreIfChanged(FFrameStyle, Value); }
void TScale::SetShortTicks(bool Value) { StoreIfChanged(FShortTicks, Value); }
void TScale::SetShowBaseLine(bool Value) { Store(FDrawBaseLine, Value); }
void TScale::SetScaleInscript(const std::string& Value) { Store(FScaleInscript, Value); }
void TScale::SetTransparent(bool Value) { Store(FTransparent, Value); }
void TScale::SetUserTickText(const std::string& Value) { Store(FUserTicktext, Value); }
void TScale::SetIsHelperComponent(bool Value) { StoreIfChanged(FIsHelper, Value); }
void TScale::SetForeignCanvasPosX(Integer Value) { Store(FForCvPosX, Value); }
void TScale::SetForeignCanvasPosY(Integer Value) { Store(FForCvPosY, Value); }

void TScale::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme) return;
  FColorScheme = Value;
  FColBlackLine = 0;
  FColGrayLine = detail::SchemeShadowColor(Value);
  FColWhiteLine = detail::SchemeHighlightColor(Value);
  RepaintRule();
}

void TScale::CopyDateFormat(TDTLabel* Value) {
  // The owned format stays bound to this scale whatever the source is bound to.
  TNotifyEvent binding = FDTFormat->OnChange;
  FDTFormat->Assign(Value);
  FDTFormat->OnChange = std::move(binding);
}

void TScale::SetDateFormat(TDTLabel* Value) {
  CopyDateFormat(Value);
  RepaintRule();
}

void TScale::SetDecPlaces(Integer Value) {
  FDecPlaces = std::clamp(Value, -3, 12);
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetLabelType(TFigType Value) {
  FLabelType = Value;
  if (Value == ftDateTime) {
    FAxLog = false;
    CalcTransformParams();
  }
  if (Value == ftTime) FDecPlaces = 4;
  RepaintRule();
}

void TScale::SetLogarithmic(bool Value) {
  if (!Value || FNotYetLoaded || (FRangeLow >= 1e-100 && FRangeHigh >= 1e-100 && FLabelType != ftDateTime))
    FAxLog = Value;
  CalcTransformParams();
  RepaintRule();
}

namespace {
Integer NotNegative(Integer Value) { return std::max(Value, 0); }
}  // namespace

void TScale::SetMarginTop(Integer Value) {
  FMarginTop = NotNegative(Value);
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetMarginBottom(Integer Value) {
  FMarginBottom = NotNegative(Value);
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetMarginLeft(Integer Value) {
  FMarginLeft = NotNegative(Value);
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetMarginRight(Integer Value) {
  FMarginRight = NotNegative(Value);
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetMinTicks(Integer Value) {
  FNumTicks = Value == 0 ? 0 : std::clamp(Value, 2, 10);
  RepaintRule();
}

void TScale::SetRangeLow(double Value) {
  FRangeLow = Value;
  if (FRangeLow == FRangeHigh) FRangeHigh = FRangeLow + 1;
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetRangeHigh(double Value) {
  FRangeHigh = Value;
  if (FRangeLow == FRangeHigh) FRangeLow = FRangeHigh - 1;
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetRange(double LowVal, double HighVal) {
  FRangeLow = LowVal;
  FRangeHigh = LowVal == HighVal ? LowVal + 1 : HighVal;
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetScaleType(TScaleType Value) {
  if (Value == FScaleType) return;
  FScaleType = Value;
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetSuppressPaint(bool Value) {
  if (Value == FSuppressPaint) return;
  FSuppressPaint = Value;
  if (!Value) RepaintRule();
}

void TScale::UseForeignCanvas(TCanvas* ForeignCv, Integer x, Integer y) {
  FForeignCv = ForeignCv;
  FForCvPosX = x;
  FForCvPosY = y;
}

void TScale::ForcePaint() {
  const bool saved = FSuppressPaint;
  FSuppressPaint = false;
  try {
    RepaintRule();
  } catch (...) {
    FSuppressPaint = saved;
    throw;
  }
  FSuppressPaint = saved;
}

void TScale::Changed(TObject*) { RepaintRule(); }

void TScale::CalcTransformParams() {
  if (Loading() || FRangeHigh == FRangeLow) return;
  const bool horizontal = FScaleType == sctXB || FScaleType == sctXT;
  const double length = horizontal ? double(Width()) - FMarginLeft - FMarginRight - 1
                                   : double(Height()) - FMarginTop - FMarginBottom - 1;
  if (length <= 0) {
    FTransf_k = 0;
    FTransf_d = Width() / 2.0;
    return;
  }
  if (FAxLog && (FRangeLow <= 0 || FRangeHigh <= 0)) return;
  const double low = FAxLog ? std::log(FRangeLow) : FRangeLow;
  const double high = FAxLog ? std::log(FRangeHigh) : FRangeHigh;
  if (horizontal) {
    FTransf_k = length / (high - low);
    FTransf_d = FMarginLeft - FTransf_k * low;
  } else {
    FTransf_k = length / (low - high);
    FTransf_d = FMarginTop - FTransf_k * high;
  }
}

Integer TScale::ConvertToPixelCoords(double Value) const {
  double p;
  if (!FAxLog)
    p = FTransf_k * Value + FTransf_d;
  else if (Value > 1e-100)
    p = FTransf_k * std::log(Value) + FTransf_d;
  else
    p = FRangeLow > FRangeHigh ? Width() : 0;
  if (std::isnan(p)) return 0;
  return static_cast<Integer>(std::nearbyint(std::clamp(p, -2147483647.0, 2147483647.0)));
}

double TScale::ConvertPixelToScale(Integer PixelCoord) const {
  const double t = (PixelCoord - FTransf_d) / FTransf_k;
  return FAxLog ? std::exp(t) : t;
}

double TScale::GetTickPos(Integer ix) const {
  if (ix < 1 || ix > FTickCount) return 0;
  return FScaleTickPos[static_cast<std::size_t>(ix - 1)];
}

void TScale::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TScale*>(Source);
  if (other == nullptr) {
    TCustomControl::Assign(Source);
    return;
  }
  FFrameStyle = other->FFrameStyle;
  FColorFG = other->FColorFG;
  FColorBG = other->FColorBG;
  FColBlackLine = other->FColBlackLine;
  FColGrayLine = other->FColGrayLine;
  FColWhiteLine = other->FColWhiteLine;
  FColorScheme = other->FColorScheme;
  OnScaleTickDrawn = other->OnScaleTickDrawn;
  OnBeforeTickLabel = other->OnBeforeTickLabel;
  FAxLog = other->FAxLog;
  FTransf_k = other->FTransf_k;
  FTransf_d = other->FTransf_d;
  FRangeHigh = other->FRangeHigh;
  FRangeLow = other->FRangeLow;
  FShortTicks = other->FShortTicks;
  FTickCount = other->FTickCount;
  FNumTicks = other->FNumTicks;
  FDecPlaces = other->FDecPlaces;
  FDrawBaseLine = other->FDrawBaseLine;
  FTransparent = other->FTransparent;
  FLabelType = other->FLabelType;
  CopyDateFormat(other->FDTFormat.get());
  FMarginTop = other->FMarginTop;
  FMarginBottom = other->FMarginBottom;
  FMarginRight = other->FMarginRight;
  FMarginLeft = other->FMarginLeft;
  FLblPosX = other->FLblPosX;
  FLblPosY = other->FLblPosY;
  FUserTicktext = other->FUserTicktext;
  FScaleInscript = other->FScaleInscript;
  FScaleTickPos = other->FScaleTickPos;
  FUnitLabel = other->FUnitLabel;
  FLblAnchor = other->FLblAnchor;
  FLblAlign = other->FLblAlign;
  FForCvPosX = other->FForCvPosX;
  FForCvPosY = other->FForCvPosY;
  FScaleType = other->FScaleType;
  FIsHelper = other->FIsHelper;
  OnBeforeScaleRendered = other->OnBeforeScaleRendered;
  OnAfterScaleRendered = other->OnAfterScaleRendered;
  FSuppressPaint = other->FSuppressPaint;
  RepaintRule();
}

void TScale::AssignTo(TPersistent* Dest) {
  // Only into a scale of whose class this one is an instance.
  auto* dest = dynamic_cast<TScale*>(Dest);
  if (dest != nullptr && (typeid(*dest) == typeid(TScale) || typeid(*dest) == typeid(*this))) {
    dest->Assign(this);
    return;
  }
  TCustomControl::AssignTo(Dest);
}
