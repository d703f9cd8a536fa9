#pragma once
// What the window system shows of a control's window, for tests: the picture that its paint gives the screen,
// the windows of its children included; and the moment a control's window goes, while its picture is still there.

#include <functional>
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/gui/controls.h"

class QObject;

namespace detail {

// Makes Target the picture of Control's window (made first when needed) as the window system paints it.
void GrabWindow(TControl& Control, TBitmap& Target);

// Calls OnHide each time Control's window is hidden, before the window system has painted over its place: a
// GrabWindow then shows what the screen showed of the control last. The watch ends with the object.
class TWindowHideWatch {
public:
  TWindowHideWatch(TControl& Control, std::function<void()> OnHide);
  ~TWindowHideWatch();
  TWindowHideWatch(const TWindowHideWatch&) = delete;
  TWindowHideWatch& operator=(const TWindowHideWatch&) = delete;

private:
  std::unique_ptr<QObject> FFilter;
};

}  // namespace detail
