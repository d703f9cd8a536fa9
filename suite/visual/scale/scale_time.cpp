// Time scales: values are seconds, labels read hours, minutes and seconds.

#include <cmath>

#include "suite/visual/scale/scale_labels.h"
#include "suite/visual/scale/scale_ticks.h"

namespace detail {

namespace {

struct TTimeStep {
  double Seconds;
  Integer Minors;
};

// Seconds per major tick and minor intervals per major tick; the last row is too wide to be handled.
constexpr TTimeStep TimeSteps[28] = {
    {0.001, 5}, {0.002, 4}, {0.005, 5}, {0.01, 5}, {0.02, 4},   {0.05, 5},   {0.1, 5},    {0.2, 4},
    {0.5, 5},   {1, 5},     {2, 4},     {5, 5},    {10, 5},     {20, 4},     {30, 6},     {60, 6},
    {120, 6},   {180, 6},   {300, 5},   {600, 5},  {1200, 6},   {1800, 6},   {3600, 6},   {7200, 4},
    {14400, 4}, {21600, 6}, {43200, 6}, {86400, 6}};

constexpr double Slack = 0.999999999;

}  // namespace

bool TScaleTickBuilder::TimeScale() {
  const Integer n = FSettings.MinTicks;
  // Without a number of ticks there is no span per tick: such a scale is drawn as a number scale.
  if (n == 0) return false;
  const double low = FSettings.RangeLow;
  const double high = FSettings.RangeHigh;
  const double dir = high > low ? 1 : -1;
  const double x = std::fabs(high - low) / n;
  Integer i = 0;
  for (Integer k = 28; k >= 1; --k) {
    if (TimeSteps[k - 1].Seconds <= x) {
      i = k;
      break;
    }
  }
  if (i < 1 || i > 27) return false;

  const double step = dir * TimeSteps[i - 1].Seconds;
  const double minor = step / TimeSteps[i - 1].Minors;
  const Integer count = static_cast<Integer>(std::trunc((high - low) / minor)) + 5;
  const double first = step * std::floor(low / step / Slack);
  const double lo = low < 0 ? low / Slack : low * Slack;
  const double hi = high > 0 ? high / Slack : high * Slack;
  auto inRange = [&](double v) { return dir * v >= dir * lo && dir * v <= dir * hi; };

  FList.EventAfterLabel = true;
  if (FSettings.ShortTicks) {
    for (Integer j = 0; j <= count; ++j) {
      const double v = first + j * minor;
      if (inRange(v)) Add(v, tkShort, true);
    }
  }
  for (Integer j = 0; j <= count; ++j) {
    const double v = first + j * minor;
    const double u = v / step;
    const double nearest = std::trunc(u + (u < 0 ? -0.5 : 0.5));
    if (std::fabs(u - nearest) >= 0.01 || !inRange(v)) continue;
    // With short ticks on, a horizontal scale has recorded each major value already as a short tick.
    TScaleTick& t = Add(v, tkLong, !Horizontal() || !FSettings.ShortTicks);
    SetLabel(t, SecondsLabel(v, i <= 9), v);
  }
  return true;
}

}  // namespace detail
