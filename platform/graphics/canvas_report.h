#pragma once
// The reporting of a canvas's drawing operations to its observer, shared by the files of TCanvas.

#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_target.h"

// Reports one drawing operation to the canvas's observer, unless there is none or the operation runs inside
// another reported one; the operations called within the report's scope are not reported. MakeCall builds the
// report only when it is sent.
class TCanvasReport {
public:
  template <class F>
  TCanvasReport(TCanvas& Canvas, F MakeCall) : FCanvas(Canvas) {
    if (Canvas.FObserver == nullptr || Canvas.FReporting) return;
    Canvas.FObserver->CanvasCall(Canvas, MakeCall());
    Canvas.FReporting = FOuter = true;
  }
  ~TCanvasReport() {
    if (FOuter) FCanvas.FReporting = false;
  }
  TCanvasReport(const TCanvasReport&) = delete;
  TCanvasReport& operator=(const TCanvasReport&) = delete;

private:
  TCanvas& FCanvas;
  bool FOuter = false;
};

namespace detail {

inline TCanvasCall RectCall(TCanvasOp Op, const TRect& R) {
  return TCanvasCall{.Op = Op, .Args = {R.Left, R.Top, R.Right, R.Bottom}};
}

// The size of a canvas's surface; 0 x 0 without one.
inline TPoint TargetSize(const TCanvasTarget* Target) { return Target != nullptr ? Target->SurfaceSize() : TPoint{}; }

}  // namespace detail
