#pragma once
// What the window system shows of a control's window, for tests: the picture that its paint gives the screen,
// the windows of its children included.

#include "platform/graphics/bitmap.h"
#include "platform/gui/controls.h"

namespace detail {

// Makes Target the picture of Control's window (made first when needed) as the window system paints it.
void GrabWindow(TControl& Control, TBitmap& Target);

}  // namespace detail
