#include <QBuffer>
#include <QImageReader>

#include <cstring>

#include "platform/graphics/raster_backend.h"
#include "platform/qt/qt_canvas_target.h"
#include "platform/qt/qt_backend.h"

namespace detail {

namespace {

// A painter on a bitmap's pixels: a Qt image over the same bytes, made anew when the bytes move.
class TQtBitmapPainter : public TQtCanvasTarget {
public:
  explicit TQtBitmapPainter(TPixelBuffer& Pixels) : FPixels(Pixels) {}

  QSize QtSurfaceSize() const override { return {FPixels.Width, FPixels.Height}; }

protected:
  QPainter* OpenPainter() override {
    if (FPixels.Bytes.empty()) return nullptr;
    if (FView.constBits() != FPixels.Bytes.data() || FView.width() != FPixels.Width ||
        FView.height() != FPixels.Height)
      FView = QImage(FPixels.Bytes.data(), FPixels.Width, FPixels.Height, FPixels.BytesPerLine(),
                     QImage::Format_RGB32);
    FImagePainter.begin(&FView);
    FImagePainter.setRenderHint(QPainter::Antialiasing, false);
    FImagePainter.setRenderHint(QPainter::TextAntialiasing, false);
    return &FImagePainter;
  }
  void ClosePainter() override {
    if (FImagePainter.isActive()) FImagePainter.end();
  }

private:
  TPixelBuffer& FPixels;
  QImage FView;
  QPainter FImagePainter;
};

TPixelBuffer PixelsOf(const QImage& Image) {
  const QImage rgb = Image.convertToFormat(QImage::Format_RGB32);
  TPixelBuffer p = NewPixels(rgb.width(), rgb.height(), 0);
  for (Integer y = 0; y < p.Height; ++y)
    std::memcpy(p.Row(y), rgb.constScanLine(y), static_cast<std::size_t>(p.BytesPerLine()));
  return p;
}

class TQtRasterBackend : public TRasterBackend {
public:
  std::unique_ptr<TCanvasTarget> NewPainter(TPixelBuffer& Pixels) override {
    return std::make_unique<TQtBitmapPainter>(Pixels);
  }

  bool ReadImage(const std::string& FileName, bool AnyKind, TPixelBuffer& Pixels) override {
    QImageReader reader(QString::fromStdString(FileName), AnyKind ? QByteArray() : QByteArray("BMP"));
    if (AnyKind) {
      const QByteArray format = reader.format();
      if (format != "bmp" && format != "png" && format != "jpeg") return false;
    }
    const QImage loaded = reader.read();
    if (loaded.isNull()) return false;
    Pixels = PixelsOf(loaded);
    return true;
  }

  std::string EncodeBmp(const TPixelBuffer& Pixels) override {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!PixelView(Pixels).save(&buffer, "BMP")) return {};
    return bytes.toStdString();
  }
};

}  // namespace

QImage PixelView(const TPixelBuffer& Pixels) {
  if (Pixels.Bytes.empty()) return {};
  return QImage(Pixels.Bytes.data(), Pixels.Width, Pixels.Height, Pixels.BytesPerLine(), QImage::Format_RGB32);
}

QImage ImageOf(const TBitmap& Bitmap) { return PixelView(Bitmap.Pixels()); }

void SetImage(TBitmap& Bitmap, const QImage& Image) { Bitmap.AssignPixels(PixelsOf(Image)); }

TRasterBackend* QtRasterBackend() {
  static TQtRasterBackend backend;
  return &backend;
}

}  // namespace detail
