// Linear and logarithmic ticks and their number labels.

#include <cmath>

#include "suite/foundation/math1/ticks.h"
#include "suite/visual/scale/scale_labels.h"
#include "suite/visual/scale/scale_render.h"

namespace detail {

namespace {
constexpr std::size_t MaxLabelLength = 14;
constexpr double LogSlack = 0.999999999;
}  // namespace

std::string TScaleRenderer::LinearLabel(double& Value, Integer Places, Integer Number) const {
  const double span = FScale.FRangeHigh - FScale.FRangeLow;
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
  if (FScale.FDecPlaces == 0 && std::fabs(Value - std::nearbyint(Value)) > 1e-6) text.clear();
  return UserOrInscribed(text, Number);
}

void TScaleRenderer::Linear() {
  const double low = FScale.FRangeLow;
  const double high = FScale.FRangeHigh;
  double first = 0, step = 0;
  SmallInt nsub = 1;
  NiceTickStep(FScale.FNumTicks, low, high, first, step, nsub);
  if (step == 0 || !std::isfinite(step) || !std::isfinite(first)) return;
  const double minor = step / nsub;
  const double dir = high > low ? 1 : -1;

  if (FScale.FShortTicks) {
    for (Integer i = 0; i < MaxTickLoop; ++i) {
      const double v = first - step + i * minor;
      if (dir * v >= dir * low) {
        Record(v);
        Tick(v, 4);
        FireTickDrawn(v);
      }
      if (dir * (first - step + (i + 1) * minor - high) > 0.001 * std::fabs(minor)) break;
    }
  }

  const Integer places = LinearDecPlaces(FScale.FDecPlaces, low, high);
  const Integer h = FCanvas->TextHeight("0");
  for (Integer i = 0; i < MaxTickLoop; ++i) {
    double v = first + i * step;
    if (!FHorizontal || !FScale.FShortTicks) Record(v);
    Tick(v, MajorLength());
    if (!FHorizontal) FireTickDrawn(v);
    if (FScale.FLabelType != ftNoFigs) {
      std::string text = LinearLabel(v, places, i + 1);
      FireBeforeLabel(v, text);
      Label(v, text, h);
    }
    if (FHorizontal) FireTickDrawn(v);
    if (dir * (first + (i + 1) * step - high) > 0.001 * std::fabs(step)) break;
  }
}

void TScaleRenderer::Logarithmic() {
  const double low = FScale.FRangeLow;
  const double high = FScale.FRangeHigh;
  const double decades = std::log10(high / low);
  // A range with an end at or below zero has no logarithmic ticks: it is drawn with linear ones.
  if (low <= 0 || high <= 0 || !std::isfinite(decades) || std::fabs(decades) < 1) {
    Linear();
    return;
  }
  const bool sub = FScale.FNumTicks > std::fabs(decades) + 0.5;
  const double lo = std::fmin(low, high);
  const double hi = std::fmax(low, high);
  const Integer places = LogDecPlaces(FScale.FDecPlaces, lo, hi);
  const double base = std::pow(10.0, std::floor(std::log10(lo * LogSlack)));
  double m = 1;
  Integer labels = 0;
  for (Integer n = 0; n < MaxTickLoop; ++n) {
    const double decade = base * m;
    LogTick(decade, 1, true, decade, places, labels);
    if (sub) {
      for (Integer k = 2; k <= 9; ++k) {
        const bool labelled = k == 2 || k == 5;
        if (labelled || FScale.FShortTicks || FHorizontal) LogTick(k * decade, k, labelled, decade, places, labels);
      }
    }
    m *= 10;
    if (LogSlack * base * m > hi) break;
  }
}

void TScaleRenderer::LogTick(double Value, Integer K, bool Labelled, double Decade, Integer Places,
                             Integer& LabelCount) {
  const double lo = std::fmin(FScale.FRangeLow, FScale.FRangeHigh);
  const double hi = std::fmax(FScale.FRangeLow, FScale.FRangeHigh);
  if (!(lo < Value / LogSlack && hi > LogSlack * Value)) return;
  if (FHorizontal && !Labelled && !FScale.FShortTicks) {
    // Visited without a mark: the pen moves there and the event fires.
    FCanvas->MoveTo(Along(Value), FAxisPos);
    FireTickDrawn(Value);
    return;
  }
  Record(Value);
  Tick(Value, FHorizontal && !Labelled ? 4 : MajorLength());
  FireTickDrawn(Value);
  if (!Labelled || FScale.FLabelType == ftNoFigs) return;
  std::string text;
  if (Places != -3)
    text = FormatScaleNumber(Value, Places);
  else if (K == 1)
    text = std::to_string(static_cast<long long>(std::nearbyint(std::log10(Decade))));
  if (text.size() > MaxLabelLength) text.resize(MaxLabelLength);
  if (FScale.FDecPlaces == -2 && text.find('.') != std::string::npos && text.find_first_of("eE") == std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  ++LabelCount;
  text = UserOrInscribed(text, LabelCount);
  FireBeforeLabel(Value, text);
  Label(Value, text, FCanvas->TextHeight("0"));
}

}  // namespace detail
