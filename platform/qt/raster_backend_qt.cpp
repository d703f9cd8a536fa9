#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cstring>
#include <string_view>

#include "platform/graphics/image_header.h"
#include "platform/graphics/raster_backend.h"
#include "platform/io/posix_file.h"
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
    // Only a regular file is opened (PosixOpen): opening a pipe would wait for a writer.
    int error = 0;
    const int fd = PosixOpen(FileName, TPosixOpen::ReadOnly, error);
    if (fd < 0) return false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
      PosixClose(fd);
      return false;
    }
    const QByteArray head = file.peek(static_cast<qint64>(BmpHeadBytes));
    const std::string_view headView(head.constData(), static_cast<std::size_t>(head.size()));
    const TImageKind kind = ImageKindOf(headView);
    if (kind == TImageKind::Other || (!AnyKind && kind != TImageKind::Bmp)) return false;
    if (kind == TImageKind::Bmp && !BmpHoldsPixels(headView, file.size())) return false;
    // The decoder is the one of the kind the content shows, never one that guesses from the content again.
    QImageReader reader(&file, kind == TImageKind::Bmp ? "bmp" : kind == TImageKind::Png ? "png" : "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!ImageSizeAllowed(size.width(), size.height())) return false;
    // Pixels that a file leaves out (a run-length coded BMP may end its rows early) are colour 0 of the image,
    // not what the memory held: the decoder fills an image of its size and format that it is given.
    QImage loaded(size, reader.imageFormat() == QImage::Format_Invalid ? QImage::Format_RGB32 : reader.imageFormat());
    if (loaded.isNull()) return false;
    loaded.fill(0);
    if (!reader.read(&loaded) || loaded.isNull() || !ImageSizeAllowed(loaded.width(), loaded.height())) return false;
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
