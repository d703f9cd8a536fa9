#include "tests/support/modal_windows.h"

#include <cctype>
#include <chrono>

#include "platform/gui/application.h"
#include "platform/qt/testing/input_injection.h"

namespace testsupport {

namespace {
// What a test waits for comes within this on a loaded machine (every core busy, a sanitizer build).
constexpr auto kGiveUpAfter = std::chrono::seconds(30);
}  // namespace

bool TypeLetters(const std::string& Text) {
  for (const char c : Text)
    if (!detail::InjectSystemKey(static_cast<Word>(std::toupper(static_cast<unsigned char>(c))), {},
                                 std::string(1, c)))
      return false;
  return true;
}

bool ServeUntil(const std::function<bool()>& Done) {
  // The timer only wakes the loop, so that the deadline is seen while nothing else happens.
  TTimer tick(nullptr);
  tick.SetInterval(10);
  bool late = false;
  const auto deadline = std::chrono::steady_clock::now() + kGiveUpAfter;
  tick.OnTimer = [&](TObject*) { late = std::chrono::steady_clock::now() >= deadline; };
  tick.SetEnabled(true);
  // What the loop saw when it stopped: asked once more, a state of the window system (the input focus, say) could
  // already have moved on between the two looks on a busy machine.
  bool done = false;
  Application()->RunLoopUntil([&] { return (done = Done()) || late; });
  return done;
}

TModalCloser::TModalCloser(TWinControl& Focused, std::function<void()> Close) {
  FTimer.SetInterval(10);
  const auto deadline = std::chrono::steady_clock::now() + kGiveUpAfter;
  FTimer.OnTimer = [this, &Focused, Close = std::move(Close), deadline](TObject*) {
    FocusLeft = !Focused.Focused();
    if (!FocusLeft && std::chrono::steady_clock::now() < deadline) return;
    FTimer.SetEnabled(false);
    Close();
  };
  FTimer.SetEnabled(true);
}

}  // namespace testsupport
