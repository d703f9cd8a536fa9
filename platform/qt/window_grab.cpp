#include "platform/qt/window_grab.h"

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

}  // namespace detail
