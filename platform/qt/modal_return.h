#pragma once
// The way back from a modal window of the program (the file dialog, a message box, a modal form): the window
// that was active when it opened is activated again once it has gone, and with its activation the toolkit gives
// the focus back to the widget of that window that had it. A window manager gives the owner of a dialog its
// activation back; without one (a bare X server, the offscreen system) nobody does, and the window would stay
// inactive, showing no hints and taking no keys, until it was clicked.

#include <QPointer>
#include <QWidget>

namespace detail {

class TModalReturn {
public:
  // Notes the active window; with no window of the program active there is nothing to give back.
  TModalReturn();
  // Asks for the noted window's activation, if it is still shown; the window system activates it when it
  // handles the request, after the call.
  ~TModalReturn();
  TModalReturn(const TModalReturn&) = delete;
  TModalReturn& operator=(const TModalReturn&) = delete;

private:
  QPointer<QWidget> FWindow;
};

}  // namespace detail
