// The chart's axis settings: copying a setting into its helper axis, the reaction to a changed setting and the
// per-layer access to the settings.

#include "platform/runtime/rounding.h"
#include "suite/visual/dodari/dodari.h"
#include "suite/visual/dodari/flag_scope.h"

void TCustomDOdari::SyncScaleFromProps(TScale* Scale, TScaleProps* Props) {
  Scale->SetScaleType(Props->ScaleType());
  // The axis line lies on the data area's edge, moved outward by ScalePos.
  const Integer p = Props->ScalePos();
  switch (Props->ScaleType()) {
    case sctXB:
      Scale->SetMarginBottom(Height() - RcTRim + p - 1);
      break;
    case sctXT:
      Scale->SetMarginTop(detail::ClampInt32(DataArea().Bottom + p));
      break;
    case sctYL:
      Scale->SetMarginLeft(detail::ClampInt32(DataArea().Right + p));
      break;
    case sctYR:
      Scale->SetMarginRight(Width() - RcLRim + p - 1);
      break;
  }
  Scale->SetRangeLow(Props->RangeLow());
  Scale->SetRangeHigh(Props->RangeHigh());
  Scale->SetVisible(Props->Visible());
  Scale->SetCaption(Props->Caption());
  Scale->SetCaptionPosX(Props->CaptionPosX());
  Scale->SetCaptionPosY(Props->CaptionPosY());
  Scale->SetCaptionAlignment(Props->CaptionAlignment());
  Scale->SetCaptionAnchor(Props->CaptionAnchor());
  Scale->SetColorScale(Props->ColorScale());
  Scale->SetDecPlaces(Props->DecPlaces());
  Scale->SetLogarithmic(Props->Logarithmic());
  Scale->SetLabelType(Props->LabelType());
  Scale->SetShortTicks(Props->ShortTicks());
  Scale->SetMinTicks(Props->MinTicks());
  Scale->SetScaleInscript(Props->ScaleInscript());
  Scale->SetUserTickText(Props->UserTickText());
  Scale->SetFont(Props->Font());
  Scale->Font()->SetColor(Props->Font()->Color());
  const TDTLabel& f = *Props->DateFormat();
  TDTLabel& g = *Scale->DateFormat();
  g.SetTimeFormat(f.TimeFormat());
  g.SetDateSeparator(f.DateSeparator());
  g.SetTimeSeparator(f.TimeSeparator());
  g.SetYearLength(f.YearLength());
  g.SetMonthName(f.MonthName());
  g.SetDateForTime(f.DateForTime());
  g.SetDateOrder(f.DateOrder());
}

void TCustomDOdari::SyncAllScales() {
  for (Integer L = 1; L <= MaxLayers; ++L) {
    SyncScaleFromProps(FScalesX[L], FScalePropsX[L].get());
    SyncScaleFromProps(FScalesY[L], FScalePropsY[L].get());
  }
}

void TCustomDOdari::ScalePropsChanged(TObject*) {
  if (FScalePropsDeferred) {
    FScalePropsPending = true;
    return;
  }
  FScalePropsPending = false;
  {
    TPaintSuppression suppress(*this);
    SyncAllScales();
    for (Integer L = 1; L <= MaxLayers; ++L) {
      const TScaleProps& x = *FScalePropsX[L];
      const TScaleProps& y = *FScalePropsY[L];
      SetLayerRangeJoined(L, x.RangeLow(), y.RangeLow(), x.RangeHigh(), y.RangeHigh(), false, false);
    }
  }
  Paint();
}

void TCustomDOdari::ChangeAxisSettingsTogether(const std::function<void()>& Changes) {
  if (FScalePropsDeferred) {
    Changes();
    return;
  }
  {
    detail::TFlagScope defer(FScalePropsDeferred, true);
    Changes();
  }
  if (FScalePropsPending) ScalePropsChanged(this);
}

TScalePropsHoriz* TCustomDOdari::GetScalePropsX(Integer Layer) const {
  return FScalePropsX[FScalePropsX.Valid(Layer) ? Layer : 1].get();
}

TScalePropsVert* TCustomDOdari::GetScalePropsY(Integer Layer) const {
  return FScalePropsY[FScalePropsY.Valid(Layer) ? Layer : 1].get();
}

// The layer's settings keep their bindings to this chart; a missing source raises as Assign does.
void TCustomDOdari::SetScalePropsX(Integer Layer, TScaleProps* Value) {
  if (!FScalePropsX.Valid(Layer)) return;
  if (Value == nullptr) FScalePropsX[Layer]->Assign(Value);
  FScalePropsX[Layer]->CopySettings(*Value);
  if (Designing()) Paint();
}

void TCustomDOdari::SetScalePropsY(Integer Layer, TScaleProps* Value) {
  if (!FScalePropsY.Valid(Layer)) return;
  if (Value == nullptr) FScalePropsY[Layer]->Assign(Value);
  FScalePropsY[Layer]->CopySettings(*Value);
  if (Designing()) Paint();
}
