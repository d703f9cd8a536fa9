#include "platform/gui/cursors.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/qt/qt_app.h"

namespace {
TCursor Current = crDefault;

Qt::CursorShape ShapeOf(TCursor C) {
  switch (C) {
    case crHourGlass: return Qt::WaitCursor;
    case crCross: return Qt::CrossCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}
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
