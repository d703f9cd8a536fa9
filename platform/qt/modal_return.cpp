#include "platform/qt/modal_return.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include "platform/gui/application.h"
#include "platform/qt/peer.h"

namespace detail {

namespace {
// The window that the last modal window gave the activation back to.
QPointer<QWidget>& ReturnedTo() {
  static QPointer<QWidget> window;
  return window;
}

// The shown top-level window of the form that holds Component (a control, or a form itself), else nullptr.
QWidget* ShownWindowOf(const TComponent* Component) {
  const auto* control = dynamic_cast<const TControl*>(Component);
  if (control == nullptr) return nullptr;
  while (control->Parent() != nullptr) control = control->Parent();
  if (!control->HandleAllocated()) return nullptr;
  QWidget* window = WidgetOf(*control)->window();
  return window->isVisible() ? window : nullptr;
}

QWidget* Shown(QWidget* Window) { return Window != nullptr && Window->isVisible() ? Window : nullptr; }

// Sees every event of the application; acts on the hiding of a modal window that has a parent widget.
class TModalReturnWatch : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // A spontaneous hide is the window system's (a minimised window), not the window's end.
    if (Event->type() != QEvent::Hide || Event->spontaneous() || !Watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(Watched);
    if (!window->isWindow() || !window->isModal() || window->parentWidget() == nullptr) return false;
    if (QWidget* back = Shown(window->parentWidget()->window())) back->activateWindow();
    return false;
  }
};

}  // namespace

QWidget* ModalOwner(const TComponent* Opener) {
  if (QWidget* modal = Shown(QApplication::activeModalWidget())) return modal;
  if (QWidget* opener = ShownWindowOf(Opener)) return opener;
  if (QWidget* active = Shown(QApplication::activeWindow())) return active;
  if (QWidget* returned = Shown(ReturnedTo())) return returned;
  return ShownWindowOf(Application()->MainForm());
}

void SetWindowOwner(QWidget& Window, QWidget* Owner) {
  // The owner is given to the window system when the window is mapped: the window is made now, so that it
  // has its handle to carry it. The widget keeps no parent, so that the owner's end does not end it.
  if (Owner == &Window) Owner = nullptr;
  if (Owner == nullptr && Window.windowHandle() == nullptr) return;
  Window.winId();
  Window.windowHandle()->setTransientParent(Owner != nullptr ? Owner->window()->windowHandle() : nullptr);
}

void WatchModalReturns() {
  if (QCoreApplication::instance() == nullptr) return;
  static QPointer<TModalReturnWatch> watch;
  if (watch != nullptr) return;
  watch = new TModalReturnWatch(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(watch);
}

TModalReturn::TModalReturn(const TComponent* Opener) : FWindow(ModalOwner(Opener)) {}

TModalReturn::~TModalReturn() {
  if (FWindow == nullptr || !FWindow->isVisible()) return;
  ReturnedTo() = FWindow;
  FWindow->activateWindow();
}

}  // namespace detail
