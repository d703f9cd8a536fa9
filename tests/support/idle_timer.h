#pragma once
// An event-loop timer for tests without a window system: it can be started and stopped but never fires by
// itself; a test lets its milliseconds pass with a TFakeTimerClock (fake_timer_clock.h).

#include "platform/gui/timer.h"

namespace testsupport {

class TIdleTimer : public detail::TEventTimer {
public:
  void Start(unsigned) override { FActive = true; }
  void Stop() override { FActive = false; }
  bool Active() const override { return FActive; }

private:
  bool FActive = false;
};

}  // namespace testsupport
