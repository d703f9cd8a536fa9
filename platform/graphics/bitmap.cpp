#include "platform/graphics/bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/raster_backend.h"
#include "platform/io/posix_file.h"

namespace detail {

namespace {

// The surface of a bitmap: its pixels are read, set and copied here; the drawing primitives go to the raster
// backend's painter, made at the first drawing operation.
class TBitmapTarget : public TCanvasTarget {
public:
  explicit TBitmapTarget(TDeferredPixels& Pixels) : FPixels(Pixels) {}

  TPoint SurfaceSize() const override { return {FPixels.Width(), FPixels.Height()}; }

  bool BeginPaint(const TPaintSetup& Setup) override {
    TPixelBuffer& pixels = FPixels.Get();
    if (pixels.Bytes.empty()) return false;
    if (!FPainter) {
      TRasterBackend* backend = RasterBackend();
      if (backend == nullptr) return false;
      FPainter = backend->NewPainter(pixels);
    }
    return FPainter->BeginPaint(Setup);
  }
  void EndPaint() override { FPainter->EndPaint(); }

  void Polyline(const TPen& Pen, std::span<const TPoint> Points) override { FPainter->Polyline(Pen, Points); }
  void Polygon(const TPen& Pen, const TBrush& Brush, std::span<const TPoint> Points) override {
    FPainter->Polygon(Pen, Brush, Points);
  }
  void Fill(const TRect& R, const TBrush& Brush) override { FPainter->Fill(R, Brush); }
  void Fill(const TRect& R, TColor Color) override { FPainter->Fill(R, Color); }
  void Outline(const TRect& R, const TPen& Pen) override { FPainter->Outline(R, Pen); }
  void Ellipse(const TRect& R, const TPen& Pen, const TBrush& Brush) override { FPainter->Ellipse(R, Pen, Brush); }
  void Arc(const TRect& R, const TPen& Pen, double StartDegrees, double SpanDegrees) override {
    FPainter->Arc(R, Pen, StartDegrees, SpanDegrees);
  }
  void Text(TPoint At, const TFont& Font, const TBrush* Cell, std::string_view Text) override {
    FPainter->Text(At, Font, Cell, Text);
  }
  void WrappedText(const TRect& R, const TFont& Font, std::string_view Text) override {
    FPainter->WrappedText(R, Font, Text);
  }
  void DrawCopy(const TRect& Dest, const TRasterCopy& Copy, Integer Mode) override {
    FPainter->DrawCopy(Dest, Copy, Mode);
  }

  bool HasRaster() const override { return true; }
  TColor Pixel(Integer X, Integer Y) const override {
    const TPixelBuffer& pixels = FPixels.Get();
    if (!pixels.Contains(X, Y)) return clBlack;
    const Byte* p = pixels.Row(Y) + static_cast<std::size_t>(X) * 4;
    return RGB(p[2], p[1], p[0]);
  }
  void SetPixel(Integer X, Integer Y, TColor Color) override {
    TPixelBuffer& pixels = FPixels.Get();
    if (!pixels.Contains(X, Y)) return;
    Byte* p = pixels.Row(Y) + static_cast<std::size_t>(X) * 4;
    p[0] = GetBValue(Color);
    p[1] = GetGValue(Color);
    p[2] = GetRValue(Color);
    p[3] = 0xFF;
  }
  std::unique_ptr<TRasterCopy> CopyPart(const TRect& R) const override {
    auto copy = std::make_unique<TRasterCopy>();
    copy->Pixels = CopyPixels(FPixels.Get(), R);
    return copy;
  }

private:
  TDeferredPixels& FPixels;
  std::unique_ptr<TCanvasTarget> FPainter;
};

}  // namespace

}  // namespace detail

TBitmap::TBitmap() : FTarget(std::make_unique<detail::TBitmapTarget>(FPixels)), FCanvas(std::make_unique<TCanvas>()) {
  FCanvas->SetTarget(FTarget.get());
}

TBitmap::TBitmap(Integer AWidth, Integer AHeight) : TBitmap() { SetSize(AWidth, AHeight); }

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == Width() && AHeight == Height()) return;
  FPixels.Resize(AWidth, AHeight);
  if (OnChange) OnChange(this);
}

Byte* TBitmap::ScanLine(Integer Row) {
  if (Row < 0 || Row >= Height()) throw EInvalidGraphicOperation("Scan line index out of range");
  return FPixels.Get().Row(Row);
}

const Byte* TBitmap::ScanLine(Integer Row) const {
  if (Row < 0 || Row >= Height()) throw EInvalidGraphicOperation("Scan line index out of range");
  return FPixels.Get().Row(Row);
}

void TBitmap::AssignPixels(detail::TPixelBuffer Value) {
  FPixels.Assign(std::move(Value));
  if (OnChange) OnChange(this);
}

void TBitmap::LoadFromFile(const std::string& FileName) { Load(FileName, false, "Bitmap image is not valid"); }

void TBitmap::LoadImageFromFile(const std::string& FileName) { Load(FileName, true, "Image is not valid"); }

void TBitmap::Load(const std::string& FileName, bool AnyKind, const char* Error) {
  detail::TPixelBuffer loaded;
  detail::TRasterBackend* backend = detail::RasterBackend();
  if (backend == nullptr || !backend->ReadImage(FileName, AnyKind, loaded)) throw EInvalidGraphicOperation(Error);
  AssignPixels(std::move(loaded));
}

void TBitmap::SaveToFile(const std::string& FileName) const {
  detail::TRasterBackend* backend = detail::RasterBackend();
  const std::string bytes = backend != nullptr && !Empty() ? backend->EncodeBmp(Pixels()) : std::string();
  int error = 0;
  const int fd = detail::PosixOpen(FileName, detail::TPosixOpen::CreateTruncate, error);
  if (fd < 0)
    throw EInOutError("Cannot create file \"" + FileName + "\". " + detail::SystemErrorText(error), error);
  const Int64 written = detail::PosixWrite(fd, bytes.data(), static_cast<Int64>(bytes.size()), error);
  const int closeError = detail::PosixClose(fd);
  if (bytes.empty() || written != static_cast<Int64>(bytes.size()) || closeError != 0)
    throw EInOutError("Cannot write file \"" + FileName + "\"", EIO);
}

void TBitmap::Assign(TPersistent* Source) {
  if (auto* b = dynamic_cast<TBitmap*>(Source)) {
    FPixels.Assign(b->FPixels);
    if (OnChange) OnChange(this);
    return;
  }
  TPersistent::Assign(Source);
}
