#pragma once
// A window manager (openbox) on the tests' private X server, and what the X server tells of the program's
// windows while it runs: their stacking order, the window with the input focus, and what each asks of the manager.

#include <cstdint>
#include <memory>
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
// The X window of the managed window that holds the input focus, 0 for none.
uint32_t FocusedWindow();
// The title of the window that has the input focus (of the managed window that holds it), "" for none.
std::string FocusedWindowTitle();
// What the program's window titled Title asks of the window manager, as the X server holds it.
struct TWindowRequests {
  struct TSize {
    int Width = 0, Height = 0;
    bool operator==(const TSize&) const = default;
  };
  bool Found = false;
  // The buttons of its title bar, of "menu" (the window menu and its close box), "minimize", "maximize".
  std::vector<std::string> Buttons;
  // The least and largest size of its client area, {0, 0} where it asks none.
  TSize Least, Largest;
  // The width and height that the manager's frame adds to it, {0, 0} without a manager.
  TSize Frame;
  // The title of the window that it is owned by (its WM_TRANSIENT_FOR), "" for none or an untitled one.
  std::string Owner;
};
TWindowRequests WindowRequests(const std::string& Title);
// Whether the window titled Upper is stacked above the window titled Lower (both shown).
bool StackedAbove(const std::string& Upper, const std::string& Lower);
// The X window of the managed window titled Title that is stacked highest (a box above the dialog of the same
// title that opened it), 0 for none.
uint32_t TopWindowTitled(const std::string& Title);
// Asks the window manager to minimise (iconify) the window titled Title (the one stacked highest), as a task bar
// does; False when there is no such window.
bool AskToMinimize(const std::string& Title);
// Asks the window manager to show and activate the window titled Title (the one stacked highest) again, as a task
// bar does when its entry is clicked; False when there is no such window.
bool AskToRestore(const std::string& Title);
// Whether the window manager keeps the window titled Title (the one stacked highest) minimised, as its WM_STATE
// says.
bool Minimized(const std::string& Title);
// A window of another program (a connection of its own to the X server), titled Title, shown while the object
// lives; a window manager manages it as any other.
class TOtherProgramWindow {
public:
  explicit TOtherProgramWindow(const std::string& Title);
  ~TOtherProgramWindow();
  TOtherProgramWindow(const TOtherProgramWindow&) = delete;
  TOtherProgramWindow& operator=(const TOtherProgramWindow&) = delete;

private:
  struct TWindow;
  std::unique_ptr<TWindow> FWindow;
};

// The requests for a window's activation that programs send to the window manager while the object lives, as the
// X server passes them on (each is a message to the root window, which the manager takes), read on a connection of
// its own.
class TActivationRequests {
public:
  TActivationRequests();
  ~TActivationRequests();
  TActivationRequests(const TActivationRequests&) = delete;
  TActivationRequests& operator=(const TActivationRequests&) = delete;
  // The X windows that applications asked to activate since the last call, in order: all that the X server had
  // passed on before the call. A task bar's or pager's requests (AskToRestore) are left out.
  std::vector<uint32_t> Take();

private:
  struct TListener;
  std::unique_ptr<TListener> FListener;
};
// Waits until the window titled Title has the input focus, or half a minute has passed, asking the X server
// alone: the program handles none of its events meanwhile, so that the toolkit has not yet heard of the focus.
// Whether the window has it.
bool AwaitFocusUnheard(const std::string& Title);

}  // namespace testsupport

#define JDX_NEED_WINDOW_MANAGER(Manager)                                                         \
  do {                                                                                          \
    if (!(Manager).Running()) GTEST_SKIP() << "no window manager (openbox) on an X server (Xvfb)"; \
  } while (false)
