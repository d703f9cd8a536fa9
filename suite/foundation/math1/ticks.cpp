#include "suite/foundation/math1/ticks.h"

#include <cmath>

#include "suite/foundation/krdbase/constants.h"

namespace {

constexpr double Log10Of2 = 0.3010299956639812;
constexpr double Log10Of5 = 0.6989700043360189;

// Moves FirstTick by TickStep until it is no longer short of RangeLow in the direction dir, with a tolerance of a
// thousandth of a step; stops when a step no longer changes FirstTick.
void AdvanceFirstTick(double dir, double RangeLow, double& FirstTick, double TickStep, double Tolerance) {
  while (dir * (RangeLow - FirstTick) > Tolerance) {
    const double next = FirstTick + TickStep;
    if (next == FirstTick) break;
    FirstTick = next;
  }
}

}  // namespace

void NiceTickStep(Integer MinTicks, double RangeLow, double RangeHigh, double& FirstTick, double& TickStep,
                  SmallInt& NrMinor) {
  const double dir = RangeHigh > RangeLow ? 1 : -1;
  if (RangeHigh == RangeLow) {
    FirstTick = RangeLow;
    TickStep = 0;
    NrMinor = 1;
    return;
  }
  if (MinTicks == 0) {
    TickStep = 1;
    FirstTick = std::trunc(RangeLow) - 1;
    AdvanceFirstTick(dir, RangeLow, FirstTick, TickStep, 0.001 * std::fabs(TickStep));
    NrMinor = std::fabs(RangeHigh - RangeLow) > 10 ? 1 : 5;
    return;
  }
  double r = std::log(std::fabs(RangeHigh - RangeLow) / MinTicks) / Ln10;
  double f = r - std::trunc(r);
  if (std::fabs(f) < 1e-10 || std::fabs(f) > 0.9999999999) {
    f = 0;
    r = std::nearbyint(r);
  }
  if (r < 0 && f != 0) r = r - 1;
  if (f < 0) f = f + 1;
  if (f < Log10Of2 + 1e-10) {
    r = std::trunc(r);
    NrMinor = 5;
  } else if (f < Log10Of5 + 1e-10) {
    r = std::trunc(r) + Log10Of2;
    NrMinor = 4;
  } else {
    r = std::trunc(r) + Log10Of5;
    NrMinor = 5;
  }
  TickStep = dir * std::exp(r * Ln10);
  FirstTick = TickStep * (std::trunc(RangeLow / TickStep) - 1);
  AdvanceFirstTick(dir, RangeLow, FirstTick, TickStep, 0.001 * std::fabs(TickStep));
}
