// Putting the scale on a canvas: transparently onto the target, or through an off-screen bitmap with background
// and frame that is copied onto the target in one step.

#include "platform/graphics/bitmap.h"
#include "suite/foundation/krdbase/drawing.h"
#include "suite/visual/scale/scale.h"

namespace {

void Line(TCanvas* Canvas, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Canvas->MoveTo(X1, Y1);
  Canvas->LineTo(X2, Y2);
}

}  // namespace

void TScale::RenderScale(TCanvas* Canvas, Integer AxisPos, bool Horizontal) {
  if (Horizontal)
    RenderHorizScale(Canvas, AxisPos);
  else
    RenderVertScale(Canvas, AxisPos);
  if (!FDrawBaseLine) return;
  if (Horizontal)
    Line(Canvas, FMarginLeft, AxisPos, Width() - FMarginRight - 1, AxisPos);
  else
    Line(Canvas, AxisPos, FMarginTop, AxisPos, Height() - FMarginBottom - 1);
}

void TScale::Paint() {
  const bool designing = (ComponentState() & csDesigning) != 0;
  if (!Visible() && (!designing || FIsHelper)) return;
  if (Loading() || FSuppressPaint) return;

  TCanvas* target = FForeignCv != nullptr ? FForeignCv : Canvas();
  const Integer ox = FForeignCv != nullptr ? FForCvPosX : 0;
  const Integer oy = FForeignCv != nullptr ? FForCvPosY : 0;
  target->SetFont(Font());
  if (OnBeforeScaleRendered) OnBeforeScaleRendered(this, target);

  const bool horizontal = FScaleType == sctXB || FScaleType == sctXT;
  auto axisPos = [&](Integer OffsetX, Integer OffsetY) {
    switch (FScaleType) {
      case sctXB:
        return OffsetY + Height() - FMarginBottom - 1;
      case sctXT:
        return OffsetY + FMarginTop;
      case sctYL:
        return OffsetX + FMarginLeft;
      default:
        return OffsetX + Width() - FMarginRight - 1;
    }
  };

  if (FTransparent) {
    target->Pen()->SetColor(FColorFG);
    RenderScale(target, axisPos(ox, oy), horizontal);
    if (OnAfterScaleRendered) OnAfterScaleRendered(this, Canvas());
    return;
  }

  TBitmap bmp(Width(), Height());
  TCanvas* bc = bmp.Canvas();
  bc->SetFont(Font());
  bc->Pen()->SetColor(FColorBG);
  bc->Brush()->SetStyle(bsSolid);
  bc->Brush()->SetColor(FColorBG);
  bc->Rectangle(0, 0, Width(), Height());
  bc->Pen()->SetColor(FColorFG);
  RenderScale(bc, axisPos(0, 0), horizontal);
  if (OnAfterScaleRendered) OnAfterScaleRendered(this, bc);
  DrawStyledFrame(bc, FFrameStyle, 0, 0, Width() - 1, Height() - 1, FColWhiteLine, 0xC0C0C0, FColGrayLine,
                  FColBlackLine, FColBlackLine);
  target->Draw(ox, oy, &bmp);
}
