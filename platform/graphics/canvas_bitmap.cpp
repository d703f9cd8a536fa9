// The canvas operations that take a bitmap. They are kept apart from the rest of TCanvas so that a program
// that draws no bitmap links nothing of the bitmap.

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_report.h"

using detail::RectCall;
using detail::TargetSize;

void TCanvas::Draw(Integer X, Integer Y, TBitmap* Graphic) {
  const TCanvasReport report(*this, [&] { return TCanvasCall{.Op = TCanvasOp::Draw, .Args = {X, Y}}; });
  const TPoint size = TargetSize(Graphic != nullptr ? Graphic->Canvas()->Target() : nullptr);
  if (size.X == 0 || size.Y == 0) return;
  StretchDraw(Bounds(X, Y, size.X, size.Y), Graphic);
}

void TCanvas::StretchDraw(const TRect& Dest, TBitmap* Graphic) {
  const TCanvasReport report(*this, [&] { return RectCall(TCanvasOp::StretchDraw, Dest); });
  const TPoint size = TargetSize(Graphic != nullptr ? Graphic->Canvas()->Target() : nullptr);
  if (size.X == 0 || size.Y == 0) return;
  CopyRect(Dest, Graphic->Canvas(), Rect(0, 0, size.X, size.Y));
}
