#include "suite/visual/scale/scale.h"

#include <algorithm>
#include <typeinfo>

#include "suite/foundation/krdbase/drawing.h"

TScale::TScale(TComponent* AOwner) : TCustomControl(AOwner), FDTFormat(std::make_unique<TDTLabel>()) {
  FScaleTickPos.reserve(MaxRecordedTicks);
  SetBounds(Left(), Top(), 400, 400);
  ResetComp();
}

TScale::~TScale() = default;

void TScale::ResetComp() {
  // The inscription survives a reset; so do the font, the size and the recorded ticks, which live elsewhere.
  std::string inscript = std::move(FSettings.ScaleInscript);
  FSettings = TScaleSettings{};
  FSettings.ScaleInscript = std::move(inscript);
  FNotYetLoaded = true;
  FTransf_k = 1;
  FTransf_d = 0;
  FForeignCv = nullptr;
  OnScaleTickDrawn = nullptr;
  OnBeforeTickLabel = nullptr;
  OnBeforeScaleRendered = nullptr;
  OnAfterScaleRendered = nullptr;
  SetDefaultDateFormat();
  CalcTransformParams();
}

void TScale::SetDefaultDateFormat() {
  SetDefaultAxisDateFormat(*FDTFormat);
  FDTFormat->OnChange = [this](TObject* Sender) { Changed(Sender); };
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
  FSettings.SuppressPaint = false;
  return peer;
}

void TScale::RepaintRule() {
  // A suppressed scale's Paint draws nothing: there is nothing to paint and nothing to show.
  if (FSettings.SuppressPaint) return;
  if (!FSettings.Transparent || FSettings.IsHelperComponent)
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

void TScale::SetCaption(const std::string& Value) { Store(FSettings.Caption, Value); }
void TScale::SetCaptionPosX(Integer Value) { Store(FSettings.CaptionPosX, Value); }
void TScale::SetCaptionPosY(Integer Value) { Store(FSettings.CaptionPosY, Value); }
void TScale::SetCaptionAlignment(TAlignment Value) { Store(FSettings.CaptionAlignment, Value); }
void TScale::SetCaptionAnchor(TScaleUnitAnchor Value) { Store(FSettings.CaptionAnchor, Value); }
void TScale::SetColorBackGnd(TColor Value) { StoreIfChanged(FSettings.ColorBackGnd, Value); }
void TScale::SetColorScale(TColor Value) { StoreIfChanged(FSettings.ColorScale, Value); }
void TScale::SetFrameStyle(TFrameStyle Value) { StoreIfChanged(FSettings.FrameStyle, Value); }
void TScale::SetShortTicks(bool Value) { StoreIfChanged(FSettings.ShortTicks, Value); }
void TScale::SetShowBaseLine(bool Value) { Store(FSettings.ShowBaseLine, Value); }
void TScale::SetScaleInscript(const std::string& Value) { Store(FSettings.ScaleInscript, Value); }
void TScale::SetTransparent(bool Value) { Store(FSettings.Transparent, Value); }
void TScale::SetUserTickText(const std::string& Value) { Store(FSettings.UserTickText, Value); }
void TScale::SetIsHelperComponent(bool Value) { StoreIfChanged(FSettings.IsHelperComponent, Value); }
void TScale::SetForeignCanvasPosX(Integer Value) { Store(FSettings.ForeignCanvasPosX, Value); }
void TScale::SetForeignCanvasPosY(Integer Value) { Store(FSettings.ForeignCanvasPosY, Value); }

void TScale::SetColorScheme(TColorScheme Value) {
  if (Value == FSettings.ColorScheme) return;
  FSettings.ColorScheme = Value;
  FSettings.ColBlackLine = 0;
  FSettings.ColGrayLine = detail::SchemeShadowColor(Value);
  FSettings.ColWhiteLine = detail::SchemeHighlightColor(Value);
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
  FSettings.DecPlaces = std::clamp(Value, -3, 12);
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetLabelType(TFigType Value) {
  FSettings.LabelType = Value;
  if (Value == ftDateTime) {
    FSettings.Logarithmic = false;
    CalcTransformParams();
  }
  if (Value == ftTime) FSettings.DecPlaces = 4;
  RepaintRule();
}

void TScale::SetLogarithmic(bool Value) {
  if (!Value || FNotYetLoaded ||
      (FSettings.RangeLow >= detail::LogFloor && FSettings.RangeHigh >= detail::LogFloor &&
       FSettings.LabelType != ftDateTime))
    FSettings.Logarithmic = Value;
  CalcTransformParams();
  RepaintRule();
}

namespace {
Integer NotNegative(Integer Value) { return std::max(Value, 0); }
}  // namespace

void TScale::SetMarginTop(Integer Value) {
  FSettings.MarginTop = NotNegative(Value);
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetMarginBottom(Integer Value) {
  FSettings.MarginBottom = NotNegative(Value);
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetMarginLeft(Integer Value) {
  FSettings.MarginLeft = NotNegative(Value);
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetMarginRight(Integer Value) {
  FSettings.MarginRight = NotNegative(Value);
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetMinTicks(Integer Value) {
  FSettings.MinTicks = Value == 0 ? 0 : std::clamp(Value, 2, 10);
  RepaintRule();
}

void TScale::SetRangeLow(double Value) {
  FSettings.RangeLow = Value;
  if (FSettings.RangeLow == FSettings.RangeHigh) FSettings.RangeHigh = FSettings.RangeLow + 1;
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetRangeHigh(double Value) {
  FSettings.RangeHigh = Value;
  if (FSettings.RangeLow == FSettings.RangeHigh) FSettings.RangeLow = FSettings.RangeHigh - 1;
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetRange(double LowVal, double HighVal) {
  FSettings.RangeLow = LowVal;
  FSettings.RangeHigh = LowVal == HighVal ? LowVal + 1 : HighVal;
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetScaleType(TScaleType Value) {
  if (Value == FSettings.ScaleType) return;
  FSettings.ScaleType = Value;
  CalcTransformParams();
  RepaintRule();
}

void TScale::SetSuppressPaint(bool Value) {
  if (Value == FSettings.SuppressPaint) return;
  FSettings.SuppressPaint = Value;
  if (!Value) RepaintRule();
}

void TScale::UseForeignCanvas(TCanvas* ForeignCv, Integer x, Integer y) {
  FForeignCv = ForeignCv;
  FSettings.ForeignCanvasPosX = x;
  FSettings.ForeignCanvasPosY = y;
}

void TScale::ForcePaint() {
  const bool saved = FSettings.SuppressPaint;
  FSettings.SuppressPaint = false;
  try {
    RepaintRule();
  } catch (...) {
    FSettings.SuppressPaint = saved;
    throw;
  }
  FSettings.SuppressPaint = saved;
}

void TScale::Changed(TObject*) { RepaintRule(); }

void TScale::CalcTransformParams() {
  if (Loading()) return;
  if (const std::optional<TAxisMap> t = ScaleTransformFor(FSettings, Width(), Height())) {
    FTransf_k = t->K;
    FTransf_d = t->D;
  }
}

TAxisMap TScale::Transform() const {
  TAxisMap t;
  t.K = FTransf_k;
  t.D = FTransf_d;
  t.Logarithmic = FSettings.Logarithmic;
  t.LogFloorPixel = FSettings.RangeLow > FSettings.RangeHigh ? Width() : 0;
  return t;
}

Integer TScale::ConvertToPixelCoords(double Value) const { return Transform().ToPixel(Value); }

double TScale::ConvertPixelToScale(Integer PixelCoord) const { return Transform().ToValue(PixelCoord); }

TScaleTickList TScale::Ticks() const { return ScaleTicks(FSettings, *FDTFormat, Transform()); }

double TScale::GetTickPos(Integer ix) const {
  if (ix < 1 || ix > NumTicks()) return 0;
  return FScaleTickPos[static_cast<std::size_t>(ix - 1)];
}

void TScale::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TScale*>(Source);
  if (other == nullptr) {
    TCustomControl::Assign(Source);
    return;
  }
  // Plain copies: no writer runs and the transform is not recomputed. The owned date format stays bound to
  // this scale.
  FSettings = other->FSettings;
  FTransf_k = other->FTransf_k;
  FTransf_d = other->FTransf_d;
  FScaleTickPos = other->FScaleTickPos;
  CopyDateFormat(other->FDTFormat.get());
  OnScaleTickDrawn = other->OnScaleTickDrawn;
  OnBeforeTickLabel = other->OnBeforeTickLabel;
  OnBeforeScaleRendered = other->OnBeforeScaleRendered;
  OnAfterScaleRendered = other->OnAfterScaleRendered;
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
