#pragma once
// Synthetic input for tests and demos: events sent through the control's window as the window system would
// send them (the window is made first when needed).

#include <string>

#include "platform/gui/controls.h"

namespace detail {

enum class TInjectedMouse { Press, Release, DoubleClick, Move };

void InjectMouse(TControl& Control, TInjectedMouse Action, TMouseButton Button, Integer X, Integer Y,
                 TShiftState Shift = {});
// A click: press and release at the same point.
void InjectClick(TControl& Control, Integer X, Integer Y);
// Press and release of one key; Text is the character it types, if any.
void InjectKey(TWinControl& Control, Word Key, TShiftState Shift = {}, const std::string& Text = "");

}  // namespace detail
