#pragma once
// Reading a scale's tick list the way its events and its tick record would report it.

#include <string>
#include <vector>

#include "suite/visual/KRD_Scale.h"

namespace testsupport {

// The label texts and date lines, in the order OnBeforeTickLabel would see them.
inline std::vector<std::string> LabelTexts(const TScaleTickList& L) {
  std::vector<std::string> out;
  for (const TScaleTick& t : L.Ticks) {
    if (t.Labelled) out.push_back(t.Label);
    if (t.HasDateLine) out.push_back(t.DateLine);
  }
  return out;
}

// The values OnScaleTickDrawn would report, in order.
inline std::vector<double> EventValues(const TScaleTickList& L) {
  std::vector<double> out;
  for (const TScaleTick& t : L.Ticks) out.push_back(L.EventAfterLabel && t.Labelled ? t.LabelValue : t.Value);
  return out;
}

// The values the tick record keeps.
inline std::vector<double> RecordedValues(const TScaleTickList& L) {
  std::vector<double> out;
  for (const TScaleTick& t : L.Ticks)
    if (t.Recorded) out.push_back(t.Value);
  return out;
}

}  // namespace testsupport
