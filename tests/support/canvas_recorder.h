#pragma once
// A test double that logs the drawing operations of a canvas: each with its arguments and the canvas's pen,
// brush and font at that moment. It binds itself to a canvas for its lifetime: to a given one, whose drawing
// goes on as usual (pixel tests can check both), or to a canvas of its own on a recording target that paints
// nothing, for tests of the drawing order that run without a window system.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_target.h"

namespace testsupport {

struct TRecordedCall {
  TCanvasOp Op = TCanvasOp::MoveTo;
  std::array<Integer, 8> Args{};
  std::vector<TPoint> Points;
  std::string Text;
  TColor Color = 0;
  // The canvas before the operation.
  TPoint PenPos;
  TColor PenColor = 0;
  TPenStyle PenStyle = psSolid;
  Integer PenWidth = 1;
  TColor BrushColor = 0;
  TBrushStyle BrushStyle = bsSolid;
  TColor FontColor = 0;
  Integer FontHeight = 0;
};

// A surface of a given size that takes every drawing primitive and paints nothing; it is not raster, so pixels
// read black. Without a window system text measures 0 x 0.
class TRecordingTarget : public detail::TCanvasTarget {
public:
  TRecordingTarget(Integer AWidth, Integer AHeight) : FSize{AWidth, AHeight} {}

  TPoint SurfaceSize() const override { return FSize; }
  bool BeginPaint(const detail::TPaintSetup&) override { return true; }
  void EndPaint() override {}
  void Polyline(const TPen&, std::span<const TPoint>) override {}
  void Polygon(const TPen&, const TBrush&, std::span<const TPoint>) override {}
  void Fill(const TRect&, const TBrush&) override {}
  void Fill(const TRect&, TColor) override {}
  void Outline(const TRect&, const TPen&) override {}
  void Ellipse(const TRect&, const TPen&, const TBrush&) override {}
  void Arc(const TRect&, const TPen&, double, double) override {}
  void Text(TPoint, const TFont&, const TBrush*, std::string_view) override {}
  void WrappedText(const TRect&, const TFont&, std::string_view) override {}
  void DrawCopy(const TRect&, const detail::TRasterCopy&, Integer) override {}

private:
  TPoint FSize;
};

class TCanvasRecorder : public TCanvasObserver {
public:
  explicit TCanvasRecorder(TCanvas& Canvas);
  // Records a canvas of its own (Canvas()), drawing on a recording target of AWidth x AHeight pixels.
  TCanvasRecorder(Integer AWidth, Integer AHeight);
  ~TCanvasRecorder() override;
  TCanvasRecorder(const TCanvasRecorder&) = delete;
  TCanvasRecorder& operator=(const TCanvasRecorder&) = delete;

  void CanvasCall(const TCanvas& Canvas, const TCanvasCall& Call) override;

  // The canvas recorded.
  TCanvas* Canvas() const noexcept { return &FCanvas; }

  std::vector<TRecordedCall> Calls;
  // The recorded operations of one kind, in their order.
  std::vector<TRecordedCall> Of(TCanvasOp Op) const;
  // One line per operation, e.g. "LineTo 3 4" or "Polyline (0,0) (5,5)", for comparisons and failure messages.
  std::string Log() const;

private:
  std::unique_ptr<TRecordingTarget> FOwnTarget;
  std::unique_ptr<TCanvas> FOwnCanvas;
  TCanvas& FCanvas;
};

// The line of one operation in TCanvasRecorder::Log: the name, the arguments the operation takes, the points,
// the text in quotes and, for SetPixels, the colour in hex.
std::string Describe(const TRecordedCall& Call);

}  // namespace testsupport
