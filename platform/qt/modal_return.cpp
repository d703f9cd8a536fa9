#include "platform/qt/modal_return.h"

#include <QApplication>
#include <QWindow>

namespace detail {

namespace {
// The window that the last modal window gave the activation back to.
QPointer<QWidget>& ReturnedTo() {
  static QPointer<QWidget> window;
  return window;
}
}  // namespace

QWidget* ModalOwner() {
  if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible()) return active;
  QWidget* returned = ReturnedTo();
  return returned != nullptr && returned->isVisible() ? returned : nullptr;
}

void SetWindowOwner(QWidget& Window, QWidget* Owner) {
  // The owner is given to the window system when the window is mapped: the window is made now, so that it
  // has its handle to carry it. The widget keeps no parent, so that the owner's end does not end it.
  if (Owner == &Window) Owner = nullptr;
  if (Owner == nullptr && Window.windowHandle() == nullptr) return;
  Window.winId();
  Window.windowHandle()->setTransientParent(Owner != nullptr ? Owner->window()->windowHandle() : nullptr);
}

TModalReturn::TModalReturn() : FWindow(ModalOwner()) {}

TModalReturn::~TModalReturn() {
  if (FWindow == nullptr || !FWindow->isVisible()) return;
  ReturnedTo() = FWindow;
  FWindow->activateWindow();
}

}  // namespace detail
