#pragma once
// A window manager (openbox) on the tests' private X server, and what the X server tells of the program's
// windows while it runs: their stacking order and the window with the input focus.

#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

// Starts the window manager on the private X server and ends it again with the object. Running() is False when
// there is no X server, no openbox installed, or it did not take over the screen within half a minute.
class TWindowManager {
public:
  TWindowManager();
  ~TWindowManager();
  TWindowManager(const TWindowManager&) = delete;
  TWindowManager& operator=(const TWindowManager&) = delete;
  bool Running() const noexcept { return FRunning; }

private:
  pid_t FPid = -1;
  bool FRunning = false;
};

// The titles of the windows that the window manager manages, from the bottom of the stack to its top.
std::vector<std::string> StackedWindowTitles();
// The title of the window that has the input focus (of the managed window that holds it), "" for none.
std::string FocusedWindowTitle();
// Whether the window titled Upper is stacked above the window titled Lower (both shown).
bool StackedAbove(const std::string& Upper, const std::string& Lower);

}  // namespace testsupport

#define JDX_NEED_WINDOW_MANAGER(Manager)                                                         \
  do {                                                                                          \
    if (!(Manager).Running()) GTEST_SKIP() << "no window manager (openbox) on an X server (Xvfb)"; \
  } while (false)
