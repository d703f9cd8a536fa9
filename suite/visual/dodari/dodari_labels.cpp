// The chart's text labels and the writers of its caption, colours, shadow and margins.

#include <algorithm>

#include "suite/foundation/krdbase/errors.h"
#include "suite/visual/dodari/dodari.h"

bool TCustomDOdari::OwnsTextLabel(const TTextLabel* Label) const {
  for (Integer i = 1; i <= MaxTextLabels; ++i)
    if (FTextLabels[i].get() == Label) return true;
  return false;
}

void TCustomDOdari::FillTextLabel(TTextLabel& Label, double PosX, double PosY, TColor TxtColor, const std::string& Txt,
                                  Integer PropertyTemplate) {
  const TTextLabel* t = FTextLabels.Valid(PropertyTemplate) ? FTextLabels[PropertyTemplate].get() : nullptr;
  Label.SetPosX(PosX);
  Label.SetPosY(PosY);
  Label.SetLayer(FActiveLayer);
  Label.SetAttachToData(t != nullptr ? t->AttachToData() : tlamBoth);
  Label.SetAlignment(t != nullptr ? t->Alignment() : taCenter);
  Label.SetShadowDx(t != nullptr ? t->ShadowDx() : 0);
  Label.SetShadowDy(t != nullptr ? t->ShadowDy() : 0);
  Label.SetColorShadow(t != nullptr ? t->ColorShadow() : 0x808080);
  Label.SetColorBkg(t != nullptr ? t->ColorBkg() : RcChartCol);
  Label.SetColorBorder(t != nullptr ? t->ColorBorder() : FChartFrameCol);
  Label.SetTransparent(t != nullptr ? t->Transparent() : false);
  Label.SetCaption(Txt);
  Label.Font()->SetColor(TxtColor);
  Label.SetMode(t != nullptr && t->Mode() != tlOff ? t->Mode() : tlsimple);
  Label.SetVisible(true);
}

Integer TCustomDOdari::AddTextLabel(double PosX, double PosY, TColor TxtColor, const std::string& Txt,
                                    Integer PropertyTemplate) {
  for (Integer i = 1; i <= MaxTextLabels; ++i) {
    if (FTextLabels[i]->Mode() != tlOff) continue;
    FillTextLabel(*FTextLabels[i], PosX, PosY, TxtColor, Txt, PropertyTemplate);
    return i;
  }
  return 0;
}

void TCustomDOdari::SetTextLabel(Integer Idx, double PosX, double PosY, TColor TxtColor, const std::string& Txt,
                                 Integer PropertyTemplate) {
  if (FTextLabels.Valid(Idx)) FillTextLabel(*FTextLabels[Idx], PosX, PosY, TxtColor, Txt, PropertyTemplate);
}

void TCustomDOdari::HideAllTextLabels() {
  TPaintSuppression suppress(*this);
  for (Integer i = 1; i <= MaxTextLabels; ++i) FTextLabels[i]->SetVisible(false);
  suppress.Restore();
}

void TCustomDOdari::ClearAllTextLabels() {
  TPaintSuppression suppress(*this);
  for (Integer i = 1; i <= MaxTextLabels; ++i) FTextLabels[i]->SetMode(tlOff);
  suppress.Restore();
}

TTextLabel* TCustomDOdari::GetFTextLabel(Integer ix) const {
  if (!FTextLabels.Valid(ix)) detail::RaiseComponentError<EKRDDOdariError>(this, "invalid index into TextLabel array");
  return FTextLabels[ix].get();
}

void TCustomDOdari::SetFTextLabel(Integer ix, TTextLabel* Value) {
  TTextLabel& label = *GetFTextLabel(ix);
  // The given label's handler is taken along only where it cannot outlive what it notifies: an empty one, or one
  // of this chart's own labels. A label of another chart keeps this one's binding.
  const bool takeHandler = Value == nullptr || !Value->OnChange || OwnsTextLabel(Value);
  TNotifyEvent binding = label.OnChange;
  label.Assign(Value);
  if (!takeHandler) label.OnChange = std::move(binding);
  RepaintRule();
}

void TCustomDOdari::SetCaption(const std::string& Value) {
  FChartCaption = Value;
  RepaintRule();
}

// The caption, colour and shadow writers store without comparing and follow the repaint rule.
void TCustomDOdari::SetCaptPosX(Integer Value) {
  FCaptPosX = Value;
  RepaintRule();
}
void TCustomDOdari::SetCaptPosY(Integer Value) {
  FCaptPosY = Value;
  RepaintRule();
}
void TCustomDOdari::SetCaptAlignment(TAlignment Value) {
  FCaptAlignment = Value;
  RepaintRule();
}
void TCustomDOdari::SetCaptAnchorX(TCaptionAnchorHoriz Value) {
  FCaptAnchorX = Value;
  RepaintRule();
}
void TCustomDOdari::SetCaptAnchorY(TCaptionAnchorVert Value) {
  FCaptAnchorY = Value;
  RepaintRule();
}
void TCustomDOdari::SetChartColor(TColor Value) {
  RcChartCol = Value;
  RepaintRule();
}
void TCustomDOdari::SetChartFrameColor(TColor Value) {
  FChartFrameCol = Value;
  RepaintRule();
}
void TCustomDOdari::SetWindColor(TColor Value) {
  RcWindCol = Value;
  RepaintRule();
}
void TCustomDOdari::SetShadowStyle(TShadowStyle Value) {
  RcShadowStyle = Value;
  RepaintRule();
}
void TCustomDOdari::SetShadowColor(TColor Value) {
  FShadowColor = Value;
  RepaintRule();
}
void TCustomDOdari::SetShadowBakColor(TColor Value) {
  RcShadowBakCol = Value;
  RepaintRule();
}

void TCustomDOdari::SizeDataArea(bool InWidth, bool InHeight) {
  const Integer w = std::max(Width() - RcLRim - RcRRim - F3DRim + 1, 0);
  const Integer h = std::max(Height() - RcTRim - RcBRim - F3DRim + 1, 0);
  GrafBmp->SetSize(InWidth ? w : GrafBmp->Width(), InHeight ? h : GrafBmp->Height());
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

void TCustomDOdari::EdgeChanged(TEdge Edge) {
  const bool horizontal = Edge == edLeft || Edge == edRight || Edge == edShadow;
  const bool vertical = Edge == edTop || Edge == edBottom || Edge == edShadow;
  SizeDataArea(horizontal, vertical);
  for (Integer L = 1; L <= MaxLayers; ++L) {
    if (Edge != edShadow && FIsometric) AdjustIsometric(L);
    SyncScaleFromProps(FScalesX[L], FScalePropsX[L].get());
    SyncScaleFromProps(FScalesY[L], FScalePropsY[L].get());
    if (Edge == edLeft) FScalesX[L]->SetMarginLeft(RcLRim);
    if (Edge == edRight || Edge == edShadow) FScalesX[L]->SetMarginRight(RcRRim + F3DRim - 1);
    if (Edge == edTop) FScalesY[L]->SetMarginTop(RcTRim);
    if (Edge == edBottom || Edge == edShadow) FScalesY[L]->SetMarginBottom(RcBRim + F3DRim - 1);
  }
  CalcScaleFactors();
  RepaintRule();
}

void TCustomDOdari::SetMarginLeft(Integer Value) {
  RcLRim = Value;
  EdgeChanged(edLeft);
}

void TCustomDOdari::SetMarginRight(Integer Value) {
  RcRRim = Value;
  EdgeChanged(edRight);
}

void TCustomDOdari::SetMarginTop(Integer Value) {
  RcTRim = Value;
  EdgeChanged(edTop);
}

void TCustomDOdari::SetMarginBottom(Integer Value) {
  RcBRim = Value;
  EdgeChanged(edBottom);
}

void TCustomDOdari::SetShadowWidth(Integer Value) {
  F3DRim = std::clamp(Value, 0, 32);
  EdgeChanged(edShadow);
}
