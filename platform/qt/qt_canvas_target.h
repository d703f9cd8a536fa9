#pragma once
// The Qt side of a canvas: the drawing primitives of a target carried out with a QPainter. A bitmap's painter
// paints into a Qt image over the bitmap's pixels with a painter begun for each operation; the printer target
// keeps one painter open for the whole document; the picture target starts a new run of its document for each
// clip rectangle.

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

  void Polyline(const TPen& Pen, std::span<const TPoint> Points) override;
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
  virtual QSize QtSurfaceSize() const = 0;

protected:
  // True for a vector surface (a document, not pixels): its strokes are laid on the pixel centres, so that
  // they cover the pixels the raster painter covers (see qt_canvas_target.cpp).
  virtual bool IsVector() const { return false; }
  // The clip rectangle (device pixels, within the surface) of the operation about to begin; a target whose
  // painter cannot clip by itself records it.
  virtual void UseClip(const QRect& /*Clip*/) {}
  // A painter on the surface, valid until ClosePainter; nullptr when the surface cannot be drawn on.
  virtual QPainter* OpenPainter() = 0;
  virtual void ClosePainter() {}

private:
  QPainter* FPainter = nullptr;
};

// A read-only Qt image over Pixels' bytes (no copy), valid while they stay where they are; a null image
// when there are no pixels.
QImage PixelView(const TPixelBuffer& Pixels);

// A read-only view of a bitmap's pixels, valid until the bitmap changes size or is freed.
QImage ImageOf(const TBitmap& Bitmap);
// Makes Bitmap's size and pixels those of Image (in any format) and runs its OnChange.
void SetImage(TBitmap& Bitmap, const QImage& Image);

QColor ToQColor(TColor Color);
// The Qt font that draws a TFont: DejaVu Sans when the name is not installed; pixel size |Height|.
QFont ToQFont(const TFont& Font);

// Makes the Qt text metrics the process's ones (see TextMetrics()).
void InstallQtTextMetrics();

}  // namespace detail
