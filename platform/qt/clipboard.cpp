#include "platform/graphics/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/graphics/bitmap.h"
#include "platform/qt/canvas_target.h"
#include "platform/qt/qt_app.h"

namespace {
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

bool TClipboard::HasFormat(TClipboardFormat Format) const {
  const QMimeData* data = System()->mimeData();
  if (data == nullptr) return false;
  return Format == CF_TEXT ? data->hasText() : data->hasImage();
}

void TClipboard::Clear() { System()->clear(); }

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}
