// The picture of the colour scale: background, bar, frame round the bar, axis, caption, cross-hair and frame,
// composed on the off-screen bitmap and copied to the control's canvas.

#include <algorithm>

#include "platform/runtime/rounding.h"
#include "suite/foundation/krdbase/drawing.h"
#include "suite/visual/colorscale/colorscale.h"

void TColorScale::Paint() {
  const bool designing = (ComponentState() & csDesigning) != 0;
  if (!((Visible() && !FSuppressPaint) || designing)) return;
  const Integer w = Width();
  const Integer h = Height();
  FGrafBmp->SetSize(w, h);
  TCanvas* c = FGrafBmp->Canvas();
  c->Pen()->SetColor(FSettings.ColorSclBkgd);
  c->Pen()->SetWidth(1);
  c->Pen()->SetStyle(psSolid);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(FSettings.ColorSclBkgd);
  c->Rectangle(0, 0, w, h);

  PaintBar(c);
  if (FSettings.FramedColorScale) {
    c->Pen()->SetColor(FSettings.ColorOfScale);
    c->Brush()->SetStyle(bsClear);
    if (Horizontal())
      c->Rectangle(FSettings.MarginLeft, FSettings.MarginTop, w - FSettings.MarginRight, h - FSettings.MarginBottom + 1);
    else
      c->Rectangle(FSettings.MarginLeft, FSettings.MarginTop, w - FSettings.MarginRight + 1, h - FSettings.MarginBottom);
    c->Brush()->SetStyle(bsSolid);
  }

  FScale->SetFont(Font());
  FScale->SetColorScale(FSettings.ColorOfScale);
  FScale->ForcePaint();

  c->SetFont(Font());
  c->Font()->SetSize(FSettings.CaptionSize);
  c->Font()->SetStyle(FSettings.CaptionStyle);
  c->Font()->SetColor(FSettings.CaptionColor);
  c->Brush()->SetStyle(bsClear);
  c->TextOut(FSettings.CaptionPosX, FSettings.CaptionPosY, FSettings.Caption);

  if (OnDataRendered) OnDataRendered(this, c);
  PaintCrossHair(c);
  DrawStyledFrame(c, FSettings.FrameStyle, 0, 0, w - 1, h - 1, FSettings.ColWhiteLine, 0xC0C0C0, FSettings.ColGrayLine, FSettings.ColBlackLine,
                  FSettings.ColBlackLine);
  Canvas()->Draw(0, 0, FGrafBmp.get());
}

// One line across the bar at column or row At in palette entry Entry.
void TColorScale::BarLine(TCanvas* Canvas, Integer At, Integer Entry) {
  Canvas->Pen()->SetColor(ColorArray->GetColorElem(Entry));
  if (Horizontal()) {
    Canvas->MoveTo(At, FSettings.MarginTop);
    Canvas->LineTo(At, Height() - FSettings.MarginBottom);
  } else {
    Canvas->MoveTo(FSettings.MarginLeft, At);
    Canvas->LineTo(Width() - FSettings.MarginRight, At);
  }
}

void TColorScale::PaintBar(TCanvas* Canvas) {
  const Integer n = ColorArray->Size();
  const Integer rLo = ValueToPixel(FSettings.ColorLow);
  const Integer rHi = ValueToPixel(FSettings.ColorHigh);
  // The bar's pixel range along its length: first and last column, or bottom and top row.
  const Integer barFrom = Horizontal() ? FSettings.MarginLeft : Height() - FSettings.MarginBottom - 1;
  const Integer barTo = Horizontal() ? Width() - FSettings.MarginRight - 1 : FSettings.MarginTop;
  const Integer barMin = std::min(barFrom, barTo);
  const Integer barMax = std::max(barFrom, barTo);
  const Integer pLo = std::clamp(rLo, barMin, std::max(barMin, barMax));
  const Integer pHi = std::clamp(rHi, barMin, std::max(barMin, barMax));
  auto entryAt = [&](Integer At) {
    if (pLo == pHi) return n / 2;
    const double f = static_cast<double>(At - rLo) / (static_cast<double>(rHi) - rLo) * n;
    return std::clamp(detail::RoundClampInt32(f), 1, n);
  };
  if (Horizontal()) {
    for (Integer x = pLo; x <= pHi; ++x) BarLine(Canvas, x, entryAt(x));
  } else {
    for (Integer y = pLo; y >= pHi; --y) BarLine(Canvas, y, entryAt(y));
  }
  if (!FSettings.ExtendColors) return;
  if (Horizontal()) {
    for (Integer x = FSettings.MarginLeft; FSettings.MarginLeft < pLo && x <= pLo; ++x) BarLine(Canvas, x, 1);
    for (Integer x = pHi; pHi < Width() - FSettings.MarginRight && x <= Width() - FSettings.MarginRight; ++x) BarLine(Canvas, x, n);
  } else {
    for (Integer y = pLo; pLo < Height() - FSettings.MarginBottom && y <= Height() - FSettings.MarginBottom; ++y)
      BarLine(Canvas, y, 1);
    for (Integer y = FSettings.MarginTop; FSettings.MarginTop < pHi && y <= pHi; ++y) BarLine(Canvas, y, n);
  }
}

void TColorScale::PaintCrossHair(TCanvas* Canvas) {
  if (FCrossHair->Mode() == chOff) return;
  const Integer wid = FCrossHair->LineWid();
  const Integer p = ValueToPixel(Horizontal() ? FCrossHair->PosX() : FCrossHair->PosY());
  Canvas->Pen()->SetColor(FCrossHair->Color());
  Canvas->Pen()->SetWidth(wid);
  Canvas->Pen()->SetStyle(FCrossHair->LineType());
  if (Horizontal()) {
    Canvas->MoveTo(p, wid / 2 + FSettings.MarginTop + 1);
    Canvas->LineTo(p, Height() - FSettings.MarginBottom - wid / 2);
  } else {
    Canvas->MoveTo(wid / 2 + FSettings.MarginLeft + 1, p);
    Canvas->LineTo(Width() - FSettings.MarginRight - wid / 2, p);
  }
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetStyle(psSolid);
}
