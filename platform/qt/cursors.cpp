#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include "platform/qt/peer.h"
#include "platform/qt/qt_app.h"

namespace detail {

namespace {

QCursor PictureCursor(const TCursorImage& Image) {
  const int h = int(Image.Rows.size());
  const int w = int(Image.Rows.front().size());
  QImage img(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const char c = Image.Rows[size_t(y)][size_t(x)];
      img.setPixel(x, y, c == '#' ? 0xFF000000u : c == '.' ? 0xFFFFFFFFu : 0x00000000u);
    }
  return QCursor(QPixmap::fromImage(img), Image.HotX, Image.HotY);
}

QCursor CursorOf(TCursor C, const TCursorImage* Picture) {
  switch (C) {
    case crHourGlass: return QCursor(Qt::WaitCursor);
    case crCross: return QCursor(Qt::CrossCursor);
    case crHandPoint: return QCursor(Qt::PointingHandCursor);
    case crSizeAll: return QCursor(Qt::SizeAllCursor);
    default: break;
  }
  return Picture != nullptr ? PictureCursor(*Picture) : QCursor(Qt::ArrowCursor);
}

// The application's override cursor is set while the screen cursor is not crDefault.
bool Overridden = false;

}  // namespace

void ShowQtScreenCursor(TCursor Cursor, const TCursorImage* Picture) {
  EnsureGuiApplication();
  if (Cursor == crDefault) {
    if (Overridden) QGuiApplication::restoreOverrideCursor();
    Overridden = false;
  } else if (Overridden) {
    QGuiApplication::changeOverrideCursor(CursorOf(Cursor, Picture));
  } else {
    QGuiApplication::setOverrideCursor(CursorOf(Cursor, Picture));
    Overridden = true;
  }
}

}  // namespace detail
