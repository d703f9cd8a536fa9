#pragma once
// A fake clock for a TTimer: Advance lets milliseconds pass without the message loop and fires the timer's tick
// whenever an interval has run out. A timer that is stopped, started again or given a new interval begins its
// interval anew, as the system's timer does.

#include "platform/gui/timer.h"

namespace testsupport {

class TFakeTimerClock {
public:
  explicit TFakeTimerClock(TTimer& Timer) : FTimer(Timer) { Sync(); }

  void Advance(unsigned Milliseconds) {
    for (unsigned i = 0; i < Milliseconds; ++i) {
      Sync();
      if (!FTimer.Active()) continue;
      if (++FElapsed < FTimer.Interval()) continue;
      FElapsed = 0;
      FTimer.Tick();
      Sync();
    }
  }

private:
  void Sync() {
    if (FTimer.Active() == FActive && FTimer.Interval() == FInterval) return;
    FActive = FTimer.Active();
    FInterval = FTimer.Interval();
    FElapsed = 0;
  }

  TTimer& FTimer;
  bool FActive = false;
  unsigned FInterval = 0;
  unsigned FElapsed = 0;
};

}  // namespace testsupport
