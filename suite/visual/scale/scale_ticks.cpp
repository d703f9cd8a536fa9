// The entry of the tick computation and the steps shared by the tick kinds.

#include "suite/visual/scale/scale_ticks.h"

#include "suite/visual/scale/scale_labels.h"

TScaleTickList ScaleTicks(const TScaleSettings& Settings, const TDTLabel& DateFormat,
                          const TAxisMap& Transform) {
  return detail::TScaleTickBuilder(Settings, DateFormat, Transform).Build();
}

namespace detail {

TScaleTickBuilder::TScaleTickBuilder(const TScaleSettings& Settings, const TDTLabel& DateFormat,
                                     const TAxisMap& Transform)
    : FSettings(Settings), FDateFormat(DateFormat), FTransform(Transform) {}

TScaleTickList TScaleTickBuilder::Build() {
  if (FSettings.LabelType == ftDateTime) {
    DateTimeScale();
  } else if (FSettings.LabelType != ftTime || !TimeScale()) {
    if (FSettings.Logarithmic)
      Logarithmic();
    else
      Linear();
  }
  return std::move(FList);
}

TScaleTick& TScaleTickBuilder::Add(double Value, TScaleTickKind Kind, bool Recorded) {
  TScaleTick& t = FList.Ticks.emplace_back();
  t.Value = Value;
  t.Pos = FTransform.ToPixel(Value);
  t.Kind = Kind;
  t.Recorded = Recorded;
  t.LabelValue = Value;
  t.LabelPos = t.Pos;
  return t;
}

void TScaleTickBuilder::SetLabel(TScaleTick& Tick, std::string Text, double LabelValue) {
  Tick.Labelled = true;
  Tick.Label = std::move(Text);
  Tick.LabelValue = LabelValue;
  Tick.LabelPos = FTransform.ToPixel(LabelValue);
}

std::string TScaleTickBuilder::UserOrInscribed(const std::string& Text, Integer Number) const {
  if (FSettings.LabelType == ftUserText) return UserTickTextItem(FSettings.UserTickText, Number);
  return ApplyInscription(Text, FSettings.ScaleInscript);
}

}  // namespace detail
