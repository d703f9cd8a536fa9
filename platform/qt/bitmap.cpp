#include "platform/graphics/bitmap.h"

#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <cstring>

#include "platform/qt/canvas_target.h"

namespace detail {

QPainter* TBitmapImage::OpenPainter() {
  if (Image.isNull()) return nullptr;
  FImagePainter.begin(&Image);
  FImagePainter.setRenderHint(QPainter::Antialiasing, false);
  FImagePainter.setRenderHint(QPainter::TextAntialiasing, false);
  return &FImagePainter;
}

void TBitmapImage::ClosePainter() {
  if (FImagePainter.isActive()) FImagePainter.end();
}

QImage ImageOf(const TBitmap& Bitmap) { return Bitmap.Image()->Image; }

void SetImage(TBitmap& Bitmap, const QImage& Image) {
  Bitmap.Image()->Image = Image.convertToFormat(QImage::Format_RGB32);
  if (Bitmap.OnChange) Bitmap.OnChange(&Bitmap);
}

}  // namespace detail

TBitmap::TBitmap() : FImage(std::make_unique<detail::TBitmapImage>()), FCanvas(std::make_unique<TCanvas>()) {
  FCanvas->SetTarget(FImage.get());
}

TBitmap::TBitmap(Integer AWidth, Integer AHeight) : TBitmap() { SetSize(AWidth, AHeight); }

TBitmap::~TBitmap() = default;

Integer TBitmap::Width() const { return FImage->Image.width(); }
Integer TBitmap::Height() const { return FImage->Image.height(); }

void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == Width() && AHeight == Height()) return;
  QImage next;
  if (AWidth > 0 && AHeight > 0) {
    next = QImage(AWidth, AHeight, QImage::Format_RGB32);
    next.fill(0xFFFFFFFFu);
    const QImage& old = FImage->Image;
    const int w = std::min(AWidth, old.width());
    for (int y = 0; y < std::min(AHeight, old.height()); ++y)
      std::memcpy(next.scanLine(y), old.constScanLine(y), static_cast<std::size_t>(w) * 4);
  }
  FImage->Image = std::move(next);
  if (OnChange) OnChange(this);
}

Byte* TBitmap::ScanLine(Integer Row) {
  if (Row < 0 || Row >= Height()) throw EInvalidGraphicOperation("Scan line index out of range");
  return FImage->Image.scanLine(Row);
}

const Byte* TBitmap::ScanLine(Integer Row) const {
  if (Row < 0 || Row >= Height()) throw EInvalidGraphicOperation("Scan line index out of range");
  return FImage->Image.constScanLine(Row);
}

void TBitmap::LoadFromFile(const std::string& FileName) {
  QImage loaded;
  if (!loaded.load(QString::fromStdString(FileName), "BMP"))
    throw EInvalidGraphicOperation("Bitmap image is not valid");
  FImage->Image = loaded.convertToFormat(QImage::Format_RGB32);
  if (OnChange) OnChange(this);
}

void TBitmap::LoadImageFromFile(const std::string& FileName) {
  QImageReader reader(QString::fromStdString(FileName));
  const QByteArray format = reader.format();
  if (format != "bmp" && format != "png" && format != "jpeg") throw EInvalidGraphicOperation("Image is not valid");
  QImage loaded = reader.read();
  if (loaded.isNull()) throw EInvalidGraphicOperation("Image is not valid");
  FImage->Image = loaded.convertToFormat(QImage::Format_RGB32);
  if (OnChange) OnChange(this);
}

void TBitmap::SaveToFile(const std::string& FileName) const {
  QFile file(QString::fromStdString(FileName));
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    const int code = errno != 0 ? errno : EIO;
    throw EInOutError("Cannot create file \"" + FileName + "\". " + std::strerror(code), code);
  }
  if (!FImage->Image.save(&file, "BMP")) throw EInOutError("Cannot write file \"" + FileName + "\"", EIO);
}

void TBitmap::Assign(TPersistent* Source) {
  if (auto* b = dynamic_cast<TBitmap*>(Source)) {
    if (b != this) FImage->Image = b->FImage->Image.copy();
    if (OnChange) OnChange(this);
    return;
  }
  TPersistent::Assign(Source);
}
