#pragma once
// The way to and back from a modal window of the program (the file dialog, a message box, a modal form).
// On the way there the window is owned by the window that is active when it opens: the window system (a window
// manager, where there is one) keeps an owned window above its owner, also above an owner that stays on top of
// all others, and gives it the input. A window without an owner would be stacked as any other window, behind the
// always-on-top main window, hidden and yet taking the keys.
// On the way back the window that was active when it opened is activated again once it has gone, and with its
// activation the toolkit gives the focus back to the widget of that window that had it. A window manager gives
// the owner of a dialog its activation back; without one (a bare X server, the offscreen system) nobody does,
// and the window would stay inactive, showing no hints and taking no keys, until it was clicked.

#include <QPointer>
#include <QWidget>

namespace detail {

// The owner of a modal window that opens now: the program's active window; between two modal windows, while
// the activation that the first one gave back has not come yet, the window that it was given back to. Nullptr
// when no window of the program is shown (the start-up's windows).
QWidget* ModalOwner();

// Makes Owner the owner of the top-level Window, which is not shown yet; nullptr takes its owner away.
void SetWindowOwner(QWidget& Window, QWidget* Owner);

class TModalReturn {
public:
  // Notes the modal window's owner (ModalOwner); with none there is nothing to give back.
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
