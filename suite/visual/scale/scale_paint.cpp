// Putting the scale on a canvas: transparently onto the target, or through an off-screen bitmap with background
// and frame that is copied onto the target in one step.

#include "platform/graphics/bitmap.h"
#include "platform/graphics/drawing_helpers.h"
#include "suite/foundation/krdbase/drawing.h"
#include "suite/visual/scale/scale.h"
#include "suite/visual/scale/scale_render.h"

void TScale::RenderTicks(TCanvas* Canvas, Integer AxisPos) {
  const TScaleTickList list = Ticks();
  FScaleTickPos.clear();
  for (const TScaleTick& t : list.Ticks)
    if (t.Recorded && NumTicks() < MaxRecordedTicks) FScaleTickPos.push_back(t.Value);
  detail::TScaleRenderer(*this, Canvas, AxisPos).Run(list);
}

void TScale::RenderVertScale(TCanvas* Canvas, Integer X) {
  RenderTicks(Canvas, X);
  if (FSettings.ShowBaseLine) DrawLine(Canvas, X, FSettings.MarginTop, X, Height() - FSettings.MarginBottom - 1);
}

void TScale::RenderHorizScale(TCanvas* Canvas, Integer Y) {
  RenderTicks(Canvas, Y);
  if (FSettings.ShowBaseLine) DrawLine(Canvas, FSettings.MarginLeft, Y, Width() - FSettings.MarginRight - 1, Y);
}

void TScale::Paint() {
  const bool designing = (ComponentState() & csDesigning) != 0;
  if (!Visible() && (!designing || FSettings.IsHelperComponent)) return;
  if (Loading() || FSettings.SuppressPaint) return;

  TCanvas* target = FForeignCv != nullptr ? FForeignCv : Canvas();
  const Integer ox = FForeignCv != nullptr ? FSettings.ForeignCanvasPosX : 0;
  const Integer oy = FForeignCv != nullptr ? FSettings.ForeignCanvasPosY : 0;
  target->SetFont(Font());
  if (OnBeforeScaleRendered) OnBeforeScaleRendered(this, target);

  auto axisPos = [&](Integer OffsetX, Integer OffsetY) {
    switch (FSettings.ScaleType) {
      case sctXB:
        return OffsetY + Height() - FSettings.MarginBottom - 1;
      case sctXT:
        return OffsetY + FSettings.MarginTop;
      case sctYL:
        return OffsetX + FSettings.MarginLeft;
      default:
        return OffsetX + Width() - FSettings.MarginRight - 1;
    }
  };

  auto render = [this](TCanvas* On, Integer AxisPos) {
    if (FSettings.Horizontal())
      RenderHorizScale(On, AxisPos);
    else
      RenderVertScale(On, AxisPos);
  };

  if (FSettings.Transparent) {
    target->Pen()->SetColor(FSettings.ColorScale);
    render(target, axisPos(ox, oy));
    if (OnAfterScaleRendered) OnAfterScaleRendered(this, Canvas());
    return;
  }

  TBitmap bmp(Width(), Height());
  TCanvas* bc = bmp.Canvas();
  bc->SetFont(Font());
  bc->Pen()->SetColor(FSettings.ColorBackGnd);
  bc->Brush()->SetStyle(bsSolid);
  bc->Brush()->SetColor(FSettings.ColorBackGnd);
  bc->Rectangle(0, 0, Width(), Height());
  bc->Pen()->SetColor(FSettings.ColorScale);
  render(bc, axisPos(0, 0));
  if (OnAfterScaleRendered) OnAfterScaleRendered(this, bc);
  DrawStyledFrame(bc, FSettings.FrameStyle, 0, 0, Width() - 1, Height() - 1, FSettings.ColWhiteLine, 0xC0C0C0, FSettings.ColGrayLine,
                  FSettings.ColBlackLine, FSettings.ColBlackLine);
  target->Draw(ox, oy, &bmp);
}
