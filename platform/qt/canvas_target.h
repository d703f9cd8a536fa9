#pragma once
// The Qt side of a canvas: the drawing primitives of a target carried out with a QPainter. A bitmap target
// paints into its QImage with a painter made for each operation; the printer target keeps one painter open
// for the whole document; the picture target starts a new run of its document for each clip rectangle.

#include <QImage>
#include <QPainter>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_target.h"

namespace detail {

class TQtCanvasTarget : public TCanvasTarget {
public:
  bool BeginPaint(const TPaintSetup& Setup) override;
  void EndPaint() override;

  void Line(const TPen& Pen, TPoint A, TPoint B) override;
  void Polygon(const TPen& Pen, const TBrush& Brush, std::span<const TPoint> Points) override;
  void Fill(const TRect& R, const TBrush& Brush) override;
  void Fill(const TRect& R, TColor Color) override;
  void Outline(const TRect& R, const TPen& Pen) override;
  void Ellipse(const TRect& R, const TPen& Pen, const TBrush& Brush) override;
  void Arc(const TRect& R, const TPen& Pen, double StartDegrees, double SpanDegrees) override;
  void Text(TPoint At, const TFont& Font, const TBrush* Cell, std::string_view Text) override;
  void WrappedText(const TRect& R, const TFont& Font, std::string_view Text) override;
  void DrawCopy(const TRect& Dest, const TRasterCopy& Copy, Integer Mode) override;

  TPoint SurfaceSize() const override;
  bool HasRaster() const override { return Raster() != nullptr; }
  TColor Pixel(Integer X, Integer Y) const override;
  void SetPixel(Integer X, Integer Y, TColor Color) override;
  std::unique_ptr<TRasterCopy> CopyPart(const TRect& R) const override;

  // The pixels when the surface is a raster image, else nullptr.
  virtual QImage* Raster() { return nullptr; }
  const QImage* Raster() const { return const_cast<TQtCanvasTarget*>(this)->Raster(); }
  virtual QSize QtSurfaceSize() const = 0;

protected:
  // The clip rectangle (device pixels, within the surface) of the operation about to begin; a target whose
  // painter cannot clip by itself records it.
  virtual void UseClip(const QRect& /*Clip*/) {}
  // A painter on the surface, valid until ClosePainter; nullptr when the surface cannot be drawn on.
  virtual QPainter* OpenPainter() = 0;
  virtual void ClosePainter() {}

private:
  QPainter* FPainter = nullptr;
};

class TBitmapImage : public TQtCanvasTarget {
public:
  QImage Image;

  using TQtCanvasTarget::BeginPaint;
  // A painter on the image outside any canvas operation, for drawing with Qt directly; ended by EndPaint.
  QPainter* BeginPaint() { return OpenPainter(); }
  QImage* Raster() override { return &Image; }
  QSize QtSurfaceSize() const override { return Image.size(); }

protected:
  QPainter* OpenPainter() override;
  void ClosePainter() override;

private:
  QPainter FImagePainter;
};

// The pixels of a bitmap as a Qt image, shared with the bitmap until either is changed.
QImage ImageOf(const TBitmap& Bitmap);
// Makes Bitmap's size and pixels those of Image (in any format) and runs its OnChange.
void SetImage(TBitmap& Bitmap, const QImage& Image);

QColor ToQColor(TColor Color);
TColor FromQRgb(QRgb Rgb);
// The Qt font that draws a TFont: DejaVu Sans when the name is not installed; pixel size |Height|.
QFont ToQFont(const TFont& Font);

// Makes the Qt text metrics the process's ones (see TextMetrics()).
void InstallQtTextMetrics();

}  // namespace detail
