#include "platform/qt/testing/window_grab.h"

#include <QEvent>
#include <QPixmap>
#include <QScreen>

#include "platform/qt/peer.h"
#include "platform/qt/qt_canvas_target.h"

namespace detail {

void GrabWindow(TControl& Control, TBitmap& Target) {
  Control.HandleNeeded();
  QWidget* w = WidgetOf(Control);
  QWidget* window = w->window();
  // From the screen: what the window system was given to show, not a fresh rendering of the widgets.
  const QPoint at = w->mapTo(window, QPoint(0, 0));
  SetImage(Target, window->screen()->grabWindow(window->winId(), at.x(), at.y(), w->width(), w->height()).toImage());
}

namespace {

// The toolkit sends a widget its hide event while hiding it; the place it leaves is marked for a later paint.
class THideFilter : public QObject {
public:
  explicit THideFilter(std::function<void()> OnHide) : FOnHide(std::move(OnHide)) {}
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Hide) FOnHide();
    return QObject::eventFilter(Watched, Event);
  }

private:
  std::function<void()> FOnHide;
};

}  // namespace

TWindowHideWatch::TWindowHideWatch(TControl& Control, std::function<void()> OnHide)
    : FFilter(std::make_unique<THideFilter>(std::move(OnHide))) {
  Control.HandleNeeded();
  WidgetOf(Control)->installEventFilter(FFilter.get());
}

TWindowHideWatch::~TWindowHideWatch() = default;

}  // namespace detail
