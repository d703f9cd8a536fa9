#include "platform/gui/cursors.h"

#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <map>
#include <stdexcept>

#include "platform/qt/qt_app.h"

namespace {
TCursor Current = crDefault;

std::map<TCursor, TCursorImage>& Table() {
  static std::map<TCursor, TCursorImage> table;
  return table;
}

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

QCursor CursorOf(TCursor C) {
  switch (C) {
    case crHourGlass: return QCursor(Qt::WaitCursor);
    case crCross: return QCursor(Qt::CrossCursor);
    case crHandPoint: return QCursor(Qt::PointingHandCursor);
    case crSizeAll: return QCursor(Qt::SizeAllCursor);
    default: break;
  }
  const TCursorImage* image = RegisteredScreenCursor(C);
  return image ? PictureCursor(*image) : QCursor(Qt::ArrowCursor);
}
}  // namespace

TCursor ScreenCursor() { return Current; }

void SetScreenCursor(TCursor Value) {
  if (Value == Current) return;
  detail::EnsureGuiApplication();
  if (Current == crDefault)
    QGuiApplication::setOverrideCursor(CursorOf(Value));
  else if (Value == crDefault)
    QGuiApplication::restoreOverrideCursor();
  else
    QGuiApplication::changeOverrideCursor(CursorOf(Value));
  Current = Value;
}

void RegisterScreenCursor(TCursor Number, const TCursorImage& Image) {
  if (Number <= 0) throw std::invalid_argument("cursor number must be positive");
  if (Image.Rows.empty() || Image.Rows.front().empty()) throw std::invalid_argument("cursor picture is empty");
  for (const std::string& row : Image.Rows) {
    if (row.size() != Image.Rows.front().size()) throw std::invalid_argument("cursor rows differ in length");
    if (row.find_first_not_of("#. ") != std::string::npos)
      throw std::invalid_argument("cursor picture holds an unknown colour");
  }
  if (Image.HotX < 0 || Image.HotY < 0 || size_t(Image.HotX) >= Image.Rows.front().size() ||
      size_t(Image.HotY) >= Image.Rows.size())
    throw std::invalid_argument("cursor hot spot lies outside the picture");
  Table()[Number] = Image;
  if (Current == Number) QGuiApplication::changeOverrideCursor(CursorOf(Number));
}

const TCursorImage* RegisteredScreenCursor(TCursor Number) {
  const auto it = Table().find(Number);
  return it == Table().end() ? nullptr : &it->second;
}
