#pragma once
// The program's modal windows as a user meets them in tests: closed from inside their modal loop once they have
// taken the keyboard focus, and the window system's events served until something has happened (an activation,
// a focus), which on an X server comes a moment after the request.

#include <functional>
#include <string>

#include "platform/gui/controls.h"
#include "platform/gui/timer.h"

namespace testsupport {

// Types the lower-case letters of Text into the program's active window, as the window system delivers their keys;
// False when no window is active.
bool TypeLetters(const std::string& Text);

// Serves the window system's events until Done() holds or half a minute has passed; returns Done().
bool ServeUntil(const std::function<bool()>& Done);

// From its making on, looks every 10 ms whether Focused (a control of the window that opens the next modal
// window) has lost the focus, and then runs Close once, which closes the modal window. After half a minute it
// closes it anyway, with FocusLeft False: the modal window never took the focus.
class TModalCloser {
public:
  TModalCloser(TWinControl& Focused, std::function<void()> Close);
  bool FocusLeft = false;

private:
  TTimer FTimer{nullptr};
};

}  // namespace testsupport
