#include "platform/gui/cursors.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/qt/qt_app.h"

namespace {
TCursor Current = crDefault;

Qt::CursorShape ShapeOf(TCursor C) { return C == crHourGlass ? Qt::WaitCursor : Qt::ArrowCursor; }
}  // namespace

TCursor ScreenCursor() { return Current; }

void SetScreenCursor(TCursor Value) {
  if (Value == Current) return;
  detail::EnsureGuiApplication();
  if (Current == crDefault)
    QGuiApplication::setOverrideCursor(QCursor(ShapeOf(Value)));
  else if (Value == crDefault)
    QGuiApplication::restoreOverrideCursor();
  else
    QGuiApplication::changeOverrideCursor(QCursor(ShapeOf(Value)));
  Current = Value;
}
