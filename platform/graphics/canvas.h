#pragma once
// A drawing surface with the class library's conventions, drawn without antialiasing:
// - MoveTo/LineTo: a line includes its start pixel and leaves out its end pixel; the pen position moves to
//   the end point.
// - Rectangle, FillRect, FrameRect and Ellipse on (x1, y1, x2, y2) cover the pixels x1..x2-1 and y1..y2-1;
//   the corners may be given in any order. Rectangle, Ellipse and Polygon outline with the pen and fill with
//   the brush (unless the pen style or the brush style is clear).
// - TextOut: the top-left corner of the text cell is the reference; with a solid brush the cell is filled
//   with the brush colour first.
// A canvas draws on the target it is bound to (a bitmap, the printer, a vector picture; see
// platform/graphics/canvas_target.h); a canvas without a target draws nothing, reads every pixel as black and
// still measures text with the backend's text metrics.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/canvas_observer.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/runtime/exceptions.h"

class TBitmap;

namespace detail {
class TCanvasTarget;
}

// Raster operations of Draw, StretchDraw and CopyRect (the system's codes).
using TCopyMode = Integer;
constexpr TCopyMode cmBlackness = 0x00000042;
constexpr TCopyMode cmDstInvert = 0x00550009;
constexpr TCopyMode cmMergePaint = 0x00BB0226;
constexpr TCopyMode cmNotSrcCopy = 0x00330008;
constexpr TCopyMode cmNotSrcErase = 0x001100A6;
constexpr TCopyMode cmSrcAnd = 0x008800C6;
constexpr TCopyMode cmSrcCopy = 0x00CC0020;
constexpr TCopyMode cmSrcErase = 0x00440328;
constexpr TCopyMode cmSrcInvert = 0x00660046;
constexpr TCopyMode cmSrcPaint = 0x00EE0086;
constexpr TCopyMode cmWhiteness = 0x00FF0062;

// A graphic operation that cannot be done (a scan line outside the bitmap, a file that is no bitmap).
class EInvalidGraphicOperation : public Exception {
public:
  using Exception::Exception;
};

class TCanvas : public TPersistent {
public:
  TCanvas();
  ~TCanvas() override;

  TPen* Pen() const noexcept { return FPen.get(); }
  TBrush* Brush() const noexcept { return FBrush.get(); }
  TFont* Font() const noexcept { return FFont.get(); }
  // Copy the given tool's settings into the canvas's own one.
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }

  TPoint PenPos() const noexcept { return FPenPos; }
  void SetPenPos(TPoint Value) { FPenPos = Value; }
  TCopyMode CopyMode() const noexcept { return FCopyMode; }
  void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }

  void MoveTo(Integer X, Integer Y);
  void LineTo(Integer X, Integer Y);
  // MoveTo the first point, then LineTo each further one.
  void Polyline(const std::vector<TPoint>& Points);
  // A closed outline through the points, filled with the brush.
  void Polygon(const std::vector<TPoint>& Points);
  void Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  // Fills with the brush alone; a clear brush fills nothing.
  void FillRect(const TRect& R);
  // A one-pixel frame in the brush colour.
  void FrameRect(const TRect& R);
  void Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
  // The part of the ellipse in (X1, Y1, X2, Y2) drawn counter-clockwise from the ray towards (X3, Y3) to the
  // ray towards (X4, Y4).
  void Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4);

  // The colour of a pixel ($00BBGGRR); outside the target, or without one, black.
  TColor Pixels(Integer X, Integer Y) const;
  // Sets one pixel, ignoring the pen mode; outside the target nothing happens.
  void SetPixels(Integer X, Integer Y, TColor Color);

  void TextOut(Integer X, Integer Y, std::string_view Text);
  // TextOut with the output clipped to R.
  void TextRect(const TRect& R, Integer X, Integer Y, std::string_view Text);
  Integer TextWidth(std::string_view Text) const;
  Integer TextHeight(std::string_view Text) const;
  TPoint TextExtent(std::string_view Text) const;
  // Word-wrapped text: Text is broken at its line breaks and between words so that each line fits in
  // MaxWidth pixels (a single word wider than that overhangs); tabs are expanded. The extent is the widest
  // line by the height of all lines.
  TPoint TextExtentWrapped(std::string_view Text, Integer MaxWidth) const;
  // Draws Text wrapped within R's width, left-aligned from R's top-left corner, clipped to R, without filling
  // the background.
  void TextRectWrapped(const TRect& R, std::string_view Text);

  // Bitmap copies combine with the target by CopyMode.
  void Draw(Integer X, Integer Y, TBitmap* Graphic);
  void StretchDraw(const TRect& Dest, TBitmap* Graphic);
  void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);

  // Logical to device pixels: device = Origin + logical * Scale, as the printer output maps screen pixels
  // onto the page. Pixels, and SetPixels on a raster target, address device pixels; on a vector target (the
  // printer, a picture) SetPixels fills the logical pixel where the mapping puts it, as every drawing does.
  void SetMapping(double ScaleX, double ScaleY, Integer OriginX, Integer OriginY);
  void ResetMapping() { SetMapping(1, 1, 0, 0); }
  double MappingScaleX() const noexcept { return FScaleX; }
  double MappingScaleY() const noexcept { return FScaleY; }
  TPoint MappingOrigin() const noexcept { return FOrigin; }

  // Drawing is limited to the clip rectangle (device pixels), by default the whole target.
  TRect ClipRect() const;
  void SetClipRect(const TRect& R);
  void ResetClip();

  // Fired after every drawing operation.
  TNotifyEvent OnChange;

  // The surface this canvas draws on (not owned); set by the bitmap, printer or picture that owns the canvas.
  detail::TCanvasTarget* Target() const noexcept { return FTarget; }
  void SetTarget(detail::TCanvasTarget* Value) { FTarget = Value; }

  // The observer this canvas reports its drawing operations to (see TCanvasObserver); none by default.
  TCanvasObserver* Observer() const noexcept { return FObserver; }
  void SetObserver(TCanvasObserver* Value) noexcept { FObserver = Value; }

private:
  friend class TCanvasReport;

  void Changed() {
    if (OnChange) OnChange(this);
  }

  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TFont> FFont;
  TPoint FPenPos;
  TCopyMode FCopyMode = cmSrcCopy;
  double FScaleX = 1;
  double FScaleY = 1;
  TPoint FOrigin;
  bool FClipped = false;
  TRect FClip;
  detail::TCanvasTarget* FTarget = nullptr;
  TCanvasObserver* FObserver = nullptr;
  // Set while a reported operation runs, so that the operations it calls are not reported again.
  bool FReporting = false;
};
