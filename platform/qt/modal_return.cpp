#include "platform/qt/modal_return.h"

#include <QApplication>

namespace detail {

TModalReturn::TModalReturn() : FWindow(QApplication::activeWindow()) {}

TModalReturn::~TModalReturn() {
  if (FWindow != nullptr && FWindow->isVisible()) FWindow->activateWindow();
}

}  // namespace detail
