#include "platform/graphics/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"
#include "platform/qt/canvas_target.h"
#include "platform/qt/qt_app.h"

namespace {
const QString SvgMime = QStringLiteral("image/svg+xml");

QClipboard* System() {
  detail::EnsureGuiApplication();
  return QGuiApplication::clipboard();
}
}  // namespace

std::string TClipboard::AsText() const { return System()->text().toStdString(); }

void TClipboard::SetAsText(const std::string& Value) { System()->setText(QString::fromStdString(Value)); }

void TClipboard::Assign(const TBitmap& Bitmap) { System()->setImage(Bitmap.Image()->Image.copy()); }

bool TClipboard::GetBitmap(TBitmap& Bitmap) const {
  const QImage img = System()->image();
  if (img.isNull()) return false;
  Bitmap.Image()->Image = img.convertToFormat(QImage::Format_RGB32);
  if (Bitmap.OnChange) Bitmap.OnChange(&Bitmap);
  return true;
}

void TClipboard::Assign(const TVectorPicture& Picture) {
  auto data = std::make_unique<QMimeData>();
  data->setData(SvgMime, QByteArray::fromStdString(Picture.Svg()));
  System()->setMimeData(data.release());
}

std::string TClipboard::AsSvg() const {
  const QMimeData* data = System()->mimeData();
  if (data == nullptr || !data->hasFormat(SvgMime)) return {};
  return data->data(SvgMime).toStdString();
}

bool TClipboard::HasFormat(TClipboardFormat Format) const {
  const QMimeData* data = System()->mimeData();
  if (data == nullptr) return false;
  switch (Format) {
    case CF_TEXT: return data->hasText();
    case CF_BITMAP: return data->hasImage();
    case CF_SVG: return data->hasFormat(SvgMime);
  }
  return false;
}

void TClipboard::Clear() { System()->clear(); }

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}
