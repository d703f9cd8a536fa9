#pragma once
// What a TCanvas draws on: a surface (a bitmap, the printer's page, a vector picture) that carries out the
// drawing primitives the canvas has worked out. The canvas decides what is drawn (the class library's pixel
// conventions, clear pens and brushes, clipping); the target only paints. All coordinates reach the target
// as the canvas got them, with the mapping of the operation's TPaintSetup to turn them into device pixels.
// Rectangles (Left, Top, Right, Bottom) are normalized and cover Left..Right-1 by Top..Bottom-1.

#include <memory>
#include <span>
#include <string_view>

#include "platform/graphics/geometry.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/graphics/pixel_buffer.h"

namespace detail {

// The state of one drawing operation: its clip rectangle (device pixels, within the surface, not empty), the
// mapping device = Origin + logical * Scale, and the raster mode by which the drawn pixels combine with the
// surface (pmCopy replaces them).
struct TPaintSetup {
  TRect Clip;
  double ScaleX = 1;
  double ScaleY = 1;
  TPoint Origin;
  TPenMode Mode = pmCopy;
};

// A copy of a part of a raster surface, taken before a drawing operation that may paint over its source.
struct TRasterCopy {
  TPixelBuffer Pixels;
};

class TCanvasTarget {
public:
  virtual ~TCanvasTarget() = default;

  // The surface's size in device pixels.
  virtual TPoint SurfaceSize() const = 0;

  // Starts one drawing operation; false when the surface cannot be drawn on now (the operation then draws
  // nothing). Every true is followed by one EndPaint, with the primitives of the operation in between.
  virtual bool BeginPaint(const TPaintSetup& Setup) = 0;
  virtual void EndPaint() = 0;

  // Connected lines through Points (at least two, no two neighbours equal) by LineTo's rule: every segment
  // covers its start pixel and, with a one-pixel pen, leaves out its end pixel (see LastPixelOfLine); a wider
  // pen draws on to the end point with round ends.
  virtual void Polyline(const TPen& Pen, std::span<const TPoint> Points) = 0;
  virtual void Polygon(const TPen& Pen, const TBrush& Brush, std::span<const TPoint> Points) = 0;
  virtual void Fill(const TRect& R, const TBrush& Brush) = 0;
  virtual void Fill(const TRect& R, TColor Color) = 0;
  // The outline of the pixels of R, with the pen, inside R.
  virtual void Outline(const TRect& R, const TPen& Pen) = 0;
  virtual void Ellipse(const TRect& R, const TPen& Pen, const TBrush& Brush) = 0;
  // The part of the ellipse in R from StartDegrees counter-clockwise over SpanDegrees.
  virtual void Arc(const TRect& R, const TPen& Pen, double StartDegrees, double SpanDegrees) = 0;
  // Text with its cell's top-left corner at At, turned by the font's orientation; the cell is filled with
  // Cell first unless it is nullptr.
  virtual void Text(TPoint At, const TFont& Font, const TBrush* Cell, std::string_view Text) = 0;
  // Text broken into lines that fit R's width (see TCanvas::TextExtentWrapped), from R's top-left corner.
  virtual void WrappedText(const TRect& R, const TFont& Font, std::string_view Text) = 0;
  // Copy stretched onto Dest, combined with the surface by Mode (one of the cm* codes).
  virtual void DrawCopy(const TRect& Dest, const TRasterCopy& Copy, Integer Mode) = 0;

  // Raster surfaces only: their pixels read and set directly, and copies of their parts. A surface that is
  // not raster reads nothing and has no copies.
  virtual bool HasRaster() const { return false; }
  // The colour of a pixel within the surface ($00BBGGRR).
  virtual TColor Pixel(Integer /*X*/, Integer /*Y*/) const { return clBlack; }
  virtual void SetPixel(Integer /*X*/, Integer /*Y*/, TColor /*Color*/) {}
  // The pixels of R (R may reach beyond the surface); nullptr when the surface is not raster.
  virtual std::unique_ptr<TRasterCopy> CopyPart(const TRect& /*R*/) const { return nullptr; }
};

// The last pixel that a one-pixel line from A to B covers by LineTo's rule: one step short of B along the
// longer axis, the other coordinate rounded onto the line.
TPoint LastPixelOfLine(TPoint A, TPoint B);

// The measuring of text, the same for every target: the backend's fonts at the font's pixel height.
class TTextMetrics {
public:
  virtual ~TTextMetrics() = default;
  virtual TPoint TextExtent(const TFont& Font, std::string_view Text) const = 0;
  virtual TPoint TextExtentWrapped(const TFont& Font, std::string_view Text, Integer MaxWidth) const = 0;
};

// The process's text metrics, installed by the window-system backend (not owned; it lives to the end of the
// process). Without one, every text measures 0 x 0.
const TTextMetrics* TextMetrics() noexcept;
void SetTextMetrics(const TTextMetrics* Value) noexcept;

}  // namespace detail
