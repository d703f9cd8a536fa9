#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/clipboard_backend.h"
#include "platform/graphics/picture.h"
#include "platform/qt/qt_canvas_target.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_backend.h"

namespace detail {

namespace {

const QString SvgMime = QStringLiteral("image/svg+xml");

QClipboard* System() {
  EnsureGuiApplication();
  return QGuiApplication::clipboard();
}

class TQtClipboard : public TClipboardBackend {
public:
  std::string AsText() const override { return System()->text().toStdString(); }

  void SetAsText(const std::string& Value) override { System()->setText(QString::fromStdString(Value)); }

  void Assign(const TBitmap& Bitmap) override { System()->setImage(ImageOf(Bitmap).copy()); }

  bool GetBitmap(TBitmap& Bitmap) const override {
    const QImage img = System()->image();
    if (img.isNull()) return false;
    SetImage(Bitmap, img);
    return true;
  }

  void Assign(const TVectorPicture& Picture) override {
    auto data = std::make_unique<QMimeData>();
    data->setData(SvgMime, QByteArray::fromStdString(Picture.Svg()));
    System()->setMimeData(data.release());
  }

  std::string AsSvg() const override {
    const QMimeData* data = System()->mimeData();
    if (data == nullptr || !data->hasFormat(SvgMime)) return {};
    return data->data(SvgMime).toStdString();
  }

  bool HasFormat(TClipboardFormat Format) const override {
    const QMimeData* data = System()->mimeData();
    if (data == nullptr) return false;
    switch (Format) {
      case CF_TEXT: return data->hasText();
      case CF_BITMAP: return data->hasImage();
      case CF_SVG: return data->hasFormat(SvgMime);
    }
    return false;
  }

  void Clear() override { System()->clear(); }
};

}  // namespace

TClipboardBackend* QtClipboard() {
  static TQtClipboard clipboard;
  return &clipboard;
}

}  // namespace detail
