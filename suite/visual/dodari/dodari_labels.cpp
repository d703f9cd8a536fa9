// The chart's text labels: filling, adding, hiding and clearing them, and the label property.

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
  RenderedDataChanged();
  RepaintRule();
}
