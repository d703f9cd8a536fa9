#pragma once
// Synthetic input for tests and demos: events sent through the control's window as the window system would
// send them (the window is made first when needed).

#include <string>

#include "platform/gui/controls.h"
#include "platform/gui/forms.h"

namespace detail {

enum class TInjectedMouse { Press, Release, DoubleClick, Move };

// A Move holds the mouse buttons that Shift names (ssLeft, ssRight, ssMiddle); Button is not used for it.

void InjectMouse(TControl& Control, TInjectedMouse Action, TMouseButton Button, Integer X, Integer Y,
                 TShiftState Shift = {});
// A click: press and release at the same point.
void InjectClick(TControl& Control, Integer X, Integer Y);
// Press and release of one key; Text is the character it types, if any.
void InjectKey(TWinControl& Control, Word Key, TShiftState Shift = {}, const std::string& Text = "");
// Typing of the UTF-8 Text one character after the other, as the keyboard of the window system sends it: a
// key press and release per character, whose key is the character's own (its upper-case form), with the
// character as the text.
void InjectTyping(TWinControl& Control, const std::string& Text);
// The UTF-8 Text that an input method commits at once (a composed or dead-key character, a word).
void InjectInputMethodCommit(TWinControl& Control, const std::string& Text);
// The close that the window system asks for when the user closes the form's window (its close box): an event
// put in the application's event queue, handled the next time the messages are served.
void InjectSystemClose(TForm& Form);
// A click that the window system reports at (X, Y) of the control (its window shown first): it goes through
// the application's event queue, where a modal window blocks it, and not straight to the control's window.
void InjectSystemClick(TControl& Control, Integer X, Integer Y);

// A key pressed and released as the window system delivers it: to the program's active window, whose focused
// control takes it (the window itself when none has the focus); Text is the character it types, if any.
// Shift+Tab comes as the window system's back-tab key, which types nothing. Returns False, and the key goes
// nowhere, when no window of the program is active.
bool InjectSystemKey(Word Key, TShiftState Shift = {}, const std::string& Text = "");

// The window system's request for a hint once the mouse has rested at (X, Y) of the control (the request that
// follows the usual delay); the result is the text of the hint that then shows, "" when none shows.
std::string InjectHintRequest(TControl& Control, Integer X, Integer Y);

}  // namespace detail
