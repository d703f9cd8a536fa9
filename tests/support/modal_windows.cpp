#include "tests/support/modal_windows.h"

#include "platform/gui/application.h"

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

TModalCloser::TModalCloser(TWinControl& Focused, std::function<void()> Close) {
  FTimer.SetInterval(10);
  int ticks = 0;
  FTimer.OnTimer = [this, &Focused, Close = std::move(Close), ticks](TObject*) mutable {
    FocusLeft = !Focused.Focused();
    if (!FocusLeft && ++ticks < kTicksToGiveUp) return;
    FTimer.SetEnabled(false);
    Close();
  };
  FTimer.SetEnabled(true);
}

}  // namespace testsupport
