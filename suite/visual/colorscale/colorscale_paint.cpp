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
  c->Pen()->SetColor(FColorSclBkgd);
  c->Pen()->SetWidth(1);
  c->Pen()->SetStyle(psSolid);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(FColorSclBkgd);
  c->Rectangle(0, 0, w, h);

  PaintBar(c);
  if (FFramedColors) {
    c->Pen()->SetColor(FColorScale);
    c->Brush()->SetStyle(bsClear);
    if (Horizontal())
      c->Rectangle(FMarginLeft, FMarginTop, w - FMarginRight, h - FMarginBottom + 1);
    else
      c->Rectangle(FMarginLeft, FMarginTop, w - FMarginRight + 1, h - FMarginBottom);
    c->Brush()->SetStyle(bsSolid);
  }

  FScale->SetFont(Font());
  FScale->SetColorScale(FColorScale);
  FScale->ForcePaint();

  c->SetFont(Font());
  c->Font()->SetSize(FCaptSize);
  c->Font()->SetStyle(FCaptStyle);
  c->Font()->SetColor(FCaptColor);
  c->Brush()->SetStyle(bsClear);
  c->TextOut(FCaptPosX, FCaptPosY, FCaption);

  if (OnDataRendered) OnDataRendered(this, c);
  PaintCrossHair(c);
  DrawStyledFrame(c, FFrameSt, 0, 0, w - 1, h - 1, FColWhiteLine, 0xC0C0C0, FColGrayLine, FColBlackLine,
                  FColBlackLine);
  Canvas()->Draw(0, 0, FGrafBmp.get());
}

// One line across the bar at column or row At in palette entry Entry.
void TColorScale::BarLine(TCanvas* Canvas, Integer At, Integer Entry) {
  Canvas->Pen()->SetColor(ColorArray->GetColorElem(Entry));
  if (Horizontal()) {
    Canvas->MoveTo(At, FMarginTop);
    Canvas->LineTo(At, Height() - FMarginBottom);
  } else {
    Canvas->MoveTo(FMarginLeft, At);
    Canvas->LineTo(Width() - FMarginRight, At);
  }
}

void TColorScale::PaintBar(TCanvas* Canvas) {
  const Integer n = ColorArray->Size();
  const Integer rLo = ValueToPixel(FColorLow);
  const Integer rHi = ValueToPixel(FColorHigh);
  // The bar's pixel range along its length: first and last column, or bottom and top row.
  const Integer barFrom = Horizontal() ? FMarginLeft : Height() - FMarginBottom - 1;
  const Integer barTo = Horizontal() ? Width() - FMarginRight - 1 : FMarginTop;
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
  if (!FExtendColors) return;
  if (Horizontal()) {
    for (Integer x = FMarginLeft; FMarginLeft < pLo && x <= pLo; ++x) BarLine(Canvas, x, 1);
    for (Integer x = pHi; pHi < Width() - FMarginRight && x <= Width() - FMarginRight; ++x) BarLine(Canvas, x, n);
  } else {
    for (Integer y = pLo; pLo < Height() - FMarginBottom && y <= Height() - FMarginBottom; ++y)
      BarLine(Canvas, y, 1);
    for (Integer y = FMarginTop; FMarginTop < pHi && y <= pHi; ++y) BarLine(Canvas, y, n);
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
    Canvas->MoveTo(p, wid / 2 + FMarginTop + 1);
    Canvas->LineTo(p, Height() - FMarginBottom - wid / 2);
  } else {
    Canvas->MoveTo(wid / 2 + FMarginLeft + 1, p);
    Canvas->LineTo(Width() - FMarginRight - wid / 2, p);
  }
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetStyle(psSolid);
}
