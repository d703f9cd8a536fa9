#pragma once
// The way to and back from a modal window of the program (the file dialog, a message box, a modal form).
// On the way there the window is owned by the window of the program that opens it: the window system (a window
// manager, where there is one) keeps an owned window above its owner, also above an owner that stays on top of
// all others, and gives it the input. A window without an owner would be stacked as any other window, behind the
// always-on-top main window, hidden and yet taking the keys. The toolkit hears of an activation from the window
// system's focus event, which can come after the click or the call that opens the window (a manager that passes
// the click on as it activates the window, a busy machine): the owner is found without waiting for it.
// On the way back its owner is activated again once it has gone, and with its
// activation the toolkit gives the focus back to the widget of that window that had it. A window manager gives
// the owner of a dialog its activation back; without one (a bare X server, the offscreen system) nobody does,
// and the window would stay inactive, showing no hints and taking no keys, until it was clicked.
// The toolkit opens modal windows of its own inside its dialogs (the file dialog's "file not found" box, its
// questions before a folder is made or removed); these are owned by the dialog they come from, and the watch
// that the application object starts with (WatchModalReturns) gives that dialog the activation back when one
// of them goes.

#include <QPointer>
#include <QWidget>

class TComponent;

namespace detail {

// The owner of a modal window that opens now, the first of these that is shown: the modal window open already
// (nothing else takes input then); the window of Opener, the control or form that opens it; the program's
// active window; the window that the last modal window gave the activation back to; the window of the
// application's main form. Nullptr when no window of the program is shown (the start-up's windows).
QWidget* ModalOwner(const TComponent* Opener = nullptr);

// Makes Owner the owner of the top-level Window, which is not shown yet; nullptr takes its owner away.
void SetWindowOwner(QWidget& Window, QWidget* Owner);

// Starts the application-wide watch over modal windows that have a parent widget (the toolkit makes its own
// so): when one is hidden, the window of its parent gets the activation back, if it is still shown. Once per
// application object; the watch ends with it.
void WatchModalReturns();

class TModalReturn {
public:
  // Notes the modal window's owner (ModalOwner of Opener); with none there is nothing to give back.
  explicit TModalReturn(const TComponent* Opener = nullptr);
  // Asks for the noted window's activation, if it is still shown; the window system activates it when it
  // handles the request, after the call.
  ~TModalReturn();
  TModalReturn(const TModalReturn&) = delete;
  TModalReturn& operator=(const TModalReturn&) = delete;

private:
  QPointer<QWidget> FWindow;
};

}  // namespace detail
