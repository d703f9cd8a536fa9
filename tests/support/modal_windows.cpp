#include "tests/support/modal_windows.h"

#include "platform/gui/application.h"
#include "platform/gui/timer.h"

namespace testsupport {

namespace {
constexpr int kTicksToGiveUp = 500;  // of 10 ms
}  // namespace

bool ServeUntil(const std::function<bool()>& Done) {
  TTimer tick(nullptr);
  tick.SetInterval(10);
  int ticks = 0;
  tick.OnTimer = [&](TObject*) { ++ticks; };
  tick.SetEnabled(true);
  Application()->RunLoopUntil([&] { return Done() || ticks >= kTicksToGiveUp; });
  return Done();
}

}  // namespace testsupport
