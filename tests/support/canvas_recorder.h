#pragma once
// A test double that logs the drawing operations of a canvas: each with its arguments and the canvas's pen,
// brush and font at that moment. It binds itself to the canvas for its lifetime.

#include <array>
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"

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

class TCanvasRecorder : public TCanvasObserver {
public:
  explicit TCanvasRecorder(TCanvas& Canvas);
  ~TCanvasRecorder() override;
  TCanvasRecorder(const TCanvasRecorder&) = delete;
  TCanvasRecorder& operator=(const TCanvasRecorder&) = delete;

  void CanvasCall(const TCanvas& Canvas, const TCanvasCall& Call) override;

  std::vector<TRecordedCall> Calls;
  // The recorded operations of one kind, in their order.
  std::vector<TRecordedCall> Of(TCanvasOp Op) const;
  // One line per operation, e.g. "LineTo 3 4" or "Polyline (0,0) (5,5)", for comparisons and failure messages.
  std::string Log() const;

private:
  TCanvas& FCanvas;
};

// The line of one operation in TCanvasRecorder::Log: the name, the arguments the operation takes, the points,
// the text in quotes and, for SetPixels, the colour in hex.
std::string Describe(const TRecordedCall& Call);

}  // namespace testsupport
