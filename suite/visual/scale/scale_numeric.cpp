// Linear and logarithmic ticks and their number labels.

#include <cmath>

#include "suite/foundation/math1/ticks.h"
#include "suite/visual/scale/scale_labels.h"
#include "suite/visual/scale/scale_ticks.h"

namespace detail {

namespace {
constexpr std::size_t MaxLabelLength = 14;
constexpr double LogSlack = 0.999999999;
}  // namespace

std::string TScaleTickBuilder::LinearLabel(double& Value, Integer Places, Integer Number) const {
  const double span = FSettings.RangeHigh - FSettings.RangeLow;
  std::string text;
  if (std::fabs(Value / span) < 1e-14) {
    Value = 0;
    if (std::fabs(span) <= 100000)
      text = FormatScaleNumber(0, Places);
    else
      text = Places == 0 ? "0" : "0.0";
  } else {
    text = FormatScaleNumber(Value, Places);
  }
  if (text.size() > MaxLabelLength) text.resize(MaxLabelLength);
  if (FSettings.DecPlaces == 0 && std::fabs(Value - std::nearbyint(Value)) > 1e-6) text.clear();
  return UserOrInscribed(text, Number);
}

void TScaleTickBuilder::Linear() {
  const double low = FSettings.RangeLow;
  const double high = FSettings.RangeHigh;
  // A horizontal scale reports a major tick after its label.
  FList.EventAfterLabel = Horizontal();
  double first = 0, step = 0;
  SmallInt nsub = 1;
  NiceTickStep(FSettings.MinTicks, low, high, first, step, nsub);
  if (step == 0 || !std::isfinite(step) || !std::isfinite(first)) return;
  const double minor = step / nsub;
  const double dir = high > low ? 1 : -1;

  if (FSettings.ShortTicks) {
    for (Integer i = 0; i < MaxScaleTickLoop; ++i) {
      const double v = first - step + i * minor;
      if (dir * v >= dir * low) Add(v, tkShort, true);
      if (dir * (first - step + (i + 1) * minor - high) > 0.001 * std::fabs(minor)) break;
    }
  }

  const Integer places = LinearDecPlaces(FSettings.DecPlaces, low, high);
  for (Integer i = 0; i < MaxScaleTickLoop; ++i) {
    const double v = first + i * step;
    // With short ticks on, a horizontal scale has recorded each major value already as a short tick.
    TScaleTick& t = Add(v, tkLong, !Horizontal() || !FSettings.ShortTicks);
    if (FSettings.LabelType != ftNoFigs) {
      double labelValue = v;
      std::string text = LinearLabel(labelValue, places, i + 1);
      SetLabel(t, std::move(text), labelValue);
    }
    if (dir * (first + (i + 1) * step - high) > 0.001 * std::fabs(step)) break;
  }
  LabelOnceWhenAllAlike();
}

void TScaleTickBuilder::LabelOnceWhenAllAlike() {
  // Labels that cannot tell the ticks apart (a range narrower than the last decimal place shown, such as the one
  // pixel 1..1 of a pixel axis) would repeat one text along the axis: it is shown once, at the middle tick.
  if (FSettings.LabelType == ftUserText) return;
  std::vector<TScaleTick*> labelled;
  for (TScaleTick& t : FList.Ticks)
    if (t.Labelled) labelled.push_back(&t);
  if (labelled.size() < 2 || labelled.front()->Label.empty()) return;
  for (const TScaleTick* t : labelled)
    if (t->Label != labelled.front()->Label) return;
  const std::size_t keep = (labelled.size() - 1) / 2;
  for (std::size_t i = 0; i < labelled.size(); ++i) {
    if (i == keep) continue;
    TScaleTick& t = *labelled[i];
    t.Labelled = false;
    t.Label.clear();
    t.LabelValue = t.Value;
    t.LabelPos = t.Pos;
  }
}

void TScaleTickBuilder::Logarithmic() {
  const double low = FSettings.RangeLow;
  const double high = FSettings.RangeHigh;
  const double decades = std::log10(high / low);
  // A range with an end at or below zero has no logarithmic ticks: it is drawn with linear ones.
  if (low <= 0 || high <= 0 || !std::isfinite(decades) || std::fabs(decades) < 1) {
    Linear();
    return;
  }
  const bool sub = FSettings.MinTicks > std::fabs(decades) + 0.5;
  const double lo = std::fmin(low, high);
  const double hi = std::fmax(low, high);
  const Integer places = LogDecPlaces(FSettings.DecPlaces, lo, hi);
  const double base = std::pow(10.0, std::floor(std::log10(lo * LogSlack)));
  double m = 1;
  Integer labels = 0;
  for (Integer n = 0; n < MaxScaleTickLoop; ++n) {
    const double decade = base * m;
    LogTick(decade, 1, true, decade, places, labels);
    if (sub) {
      for (Integer k = 2; k <= 9; ++k) {
        const bool labelled = k == 2 || k == 5;
        if (labelled || FSettings.ShortTicks || Horizontal()) LogTick(k * decade, k, labelled, decade, places, labels);
      }
    }
    m *= 10;
    if (LogSlack * base * m > hi) break;
  }
}

void TScaleTickBuilder::LogTick(double Value, Integer K, bool Labelled, double Decade, Integer Places,
                                Integer& LabelCount) {
  const double lo = std::fmin(FSettings.RangeLow, FSettings.RangeHigh);
  const double hi = std::fmax(FSettings.RangeLow, FSettings.RangeHigh);
  if (!(lo < Value / LogSlack && hi > LogSlack * Value)) return;
  if (Horizontal() && !Labelled && !FSettings.ShortTicks) {
    Add(Value, tkUnmarked, false);
    return;
  }
  TScaleTick& t = Add(Value, Horizontal() && !Labelled ? tkShort : tkLong, true);
  if (!Labelled || FSettings.LabelType == ftNoFigs) return;
  std::string text;
  if (Places != -3)
    text = FormatScaleNumber(Value, Places);
  else if (K == 1)
    text = std::to_string(static_cast<long long>(std::nearbyint(std::log10(Decade))));
  if (text.size() > MaxLabelLength) text.resize(MaxLabelLength);
  if (FSettings.DecPlaces == -2 && text.find('.') != std::string::npos &&
      text.find_first_of("eE") == std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  ++LabelCount;
  SetLabel(t, UserOrInscribed(text, LabelCount), Value);
}

}  // namespace detail
