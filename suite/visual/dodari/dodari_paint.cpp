// The chart's repaint: frame, shadow rim, caption and helper axes; the data area's background; the mouse trace
// and the crosshairs; the copies between the two off-screen bitmaps and the control's canvas.

#include <algorithm>

#include "platform/runtime/rounding.h"
#include "suite/visual/dodari/dodari.h"
#include "suite/visual/dodari/pixel_math.h"

namespace {

// Pen and brush settings of a canvas that a drawing step changes and puts back.
class TPenBrushSave {
public:
  explicit TPenBrushSave(TCanvas* Canvas)
      : FCanvas(Canvas),
        FColor(Canvas->Pen()->Color()),
        FWidth(Canvas->Pen()->Width()),
        FStyle(Canvas->Pen()->Style()),
        FBrushStyle(Canvas->Brush()->Style()) {}
  ~TPenBrushSave() {
    FCanvas->Pen()->SetColor(FColor);
    FCanvas->Pen()->SetWidth(FWidth);
    FCanvas->Pen()->SetStyle(FStyle);
    FCanvas->Brush()->SetStyle(FBrushStyle);
  }
  TPenBrushSave(const TPenBrushSave&) = delete;
  TPenBrushSave& operator=(const TPenBrushSave&) = delete;

private:
  TCanvas* FCanvas;
  TColor FColor;
  Integer FWidth;
  TPenStyle FStyle;
  TBrushStyle FBrushStyle;
};

// A line between two points computed in 64 bits, cut to what an Integer canvas can take.
void Line64(TCanvas* Canvas, detail::TPoint64 A, detail::TPoint64 B) {
  if (!detail::ClipSegment(A, B, detail::CanvasCoordLimit)) return;
  Canvas->MoveTo(static_cast<Integer>(A.X), static_cast<Integer>(A.Y));
  Canvas->LineTo(static_cast<Integer>(B.X), static_cast<Integer>(B.Y));
}

}  // namespace

bool TCustomDOdari::PaintAllowed() const noexcept {
  return (Visible() || Designing()) && !Loading() && !FSuppressPaint;
}

void TCustomDOdari::Paint() {
  if (!PaintAllowed()) return;
  ++FPaintCount;
  DrawChartFrame(ChartBmp->Canvas());
  SizeDataArea(true, true);
  DrawDataAreaBackground(GrafBmp->Canvas(), 0, 0, GrafBmp->Width(), GrafBmp->Height());
  RenderData(GrafBmp.get(), 0, 0, false, false);
  DrawMouseTrace(0, 0, GrafBmp.get());
  ChartBmp->Canvas()->SetCopyMode(cmSrcCopy);
  ChartBmp->Canvas()->Draw(RcLRim, RcTRim, GrafBmp.get());
  ShowChartBitmap(0, 0, ChartBmp.get(), Canvas());
}

void TCustomDOdari::DrawChartFrame(TCanvas* Canvas) {
  const Integer W = Width();
  const Integer H = Height();
  const Integer S = F3DRim;
  ChartBmp->SetSize(W, H);
  TPen& pen = *Canvas->Pen();
  TBrush& brush = *Canvas->Brush();
  pen.SetStyle(psSolid);
  pen.SetMode(pmCopy);
  pen.SetWidth(1);
  brush.SetStyle(bsSolid);
  brush.SetColor(RcWindCol);
  pen.SetColor(RcWindCol);
  Canvas->Rectangle(0, 0, W, H);
  if (S > 0) {
    const Integer w = ChartBmp->Width();
    const Integer h = ChartBmp->Height();
    brush.SetColor(RcShadowBakCol);
    pen.SetColor(RcShadowBakCol);
    Canvas->Rectangle(w - S, 0, w, S);
    Canvas->Rectangle(0, h - S, S, h);
    brush.SetColor(FShadowColor);
    Integer d = 0;
    if (RcShadowStyle == ssFlying) {
      pen.SetColor(FShadowColor);
      d = S - 1;
    } else {
      pen.SetColor(clBlack);
    }
    Canvas->Polygon({{d, h - S}, {S - 1, h - 1}, {w - 1, h - 1}, {w - S, h - S}});
    Canvas->Polygon({{w - S, h - S}, {w - 1, h - 1}, {w - 1, S - 1}, {w - S, d}});
    pen.SetColor(clBlack);
    Canvas->MoveTo(0, 0);
    Canvas->LineTo(W - S, 0);
    Canvas->LineTo(W - S, H - S);
    Canvas->LineTo(0, H - S);
    Canvas->LineTo(0, 0);
  }

  pen.SetColor(FChartFrameCol);
  brush.SetStyle(bsClear);
  // The caption keeps its size in the chart's own pixels also on a canvas of another resolution (the printer's,
  // whose mapping enlarges those pixels already).
  const Integer ppi = Canvas->Font()->PixelsPerInch();
  Canvas->Font()->SetPixelsPerInch(Font()->PixelsPerInch());
  Canvas->SetFont(Font());
  Canvas->Font()->SetPixelsPerInch(ppi);
  const TDataArea area = DataArea();
  Int64 x = FCaptPosX;
  switch (FCaptAnchorX) {
    case cahControlLeft: break;
    case cahChartLeft: x += area.Left; break;
    case cahChartCenter: x += area.Left + area.SpanX() / 2; break;
    case cahChartRight: x += area.Right; break;
    case cahControlRight: x += W; break;
  }
  Int64 y = FCaptPosY;
  switch (FCaptAnchorY) {
    case cavControlTop: break;
    case cavChartTop: y += area.Top; break;
    case cavChartCenter: y += area.Top + area.SpanY() / 2; break;
    // The caption's bottom anchor is the bottom margin, the shadow rim not counted.
    case cavChartBottom: y += area.Bottom + area.Shadow; break;
    case cavControlBottom: y += H; break;
  }
  if (FCaptAlignment == taRightJustify)
    x -= Canvas->TextWidth(FChartCaption);
  else if (FCaptAlignment == taCenter)
    x -= Canvas->TextWidth(FChartCaption) / 2;
  Canvas->TextOut(detail::ClampInt32(x), detail::ClampInt32(y), FChartCaption);

  CalcScaleFactors();
  for (Integer L = 1; L <= MaxLayers; ++L) {
    SyncScaleFromProps(FScalesX[L], FScalePropsX[L].get());
    FScalesX[L]->ForcePaint();
  }
  for (Integer L = 1; L <= MaxLayers; ++L) {
    SyncScaleFromProps(FScalesY[L], FScalePropsY[L].get());
    FScalesY[L]->ForcePaint();
  }
  if (OnScalesRendered) OnScalesRendered(this, Canvas, 0, 0);
}

void TCustomDOdari::DrawDataAreaBackground(TCanvas* Canvas, Integer Left, Integer Top, Integer AWidth,
                                           Integer AHeight) {
  TPen& pen = *Canvas->Pen();
  TBrush& brush = *Canvas->Brush();
  pen.SetStyle(psSolid);
  pen.SetMode(pmCopy);
  brush.SetStyle(bsSolid);
  brush.SetColor(RcChartCol);
  pen.SetColor(FChartFrameCol);
  const Integer right = Left + AWidth;
  const Integer bottom = Top + AHeight;
  TBakGndImg& bg = *FBakGndFile;
  if (!bg.Name().empty()) {
    TBitmap* picture = nullptr;
    try {
      picture = &FBackground->Load(bg.Name());
    } catch (const EInvalidGraphicOperation&) {
    }
    if (picture == nullptr) {
      Canvas->Rectangle(Left, Top, right, bottom);
      // The notice of the cleared name must not start a second repaint inside this one.
      TPaintSuppression suppress(*this);
      bg.SetName("");
      return;
    }
    Canvas->SetCopyMode(cmSrcCopy);
    // The image lies at the area's corner: the origin of the data-area bitmaps, the data area's place on the
    // vector outputs, which draw the whole control.
    switch (bg.FillMode()) {
      case bfSimple:
        Canvas->Rectangle(Left, Top, right, bottom);
        Canvas->Draw(Left, Top, picture);
        break;
      case bfStretch:
        Canvas->StretchDraw(Rect(Left, Top, right, bottom), picture);
        break;
      case bfTile:
        if (picture->Empty() || AWidth <= 0 || AHeight <= 0) {
          Canvas->Rectangle(Left, Top, right, bottom);
          break;
        }
        // The tiles cover the area from its top-left corner; made once per picture and size, drawn at once.
        Canvas->Draw(Left, Top, &FBackground->Tiled(AWidth, AHeight));
        break;
    }
    return;
  }

  Canvas->Rectangle(Left, Top, right, bottom);
  brush.SetColor(bg.AreaColor());
  pen.SetColor(bg.AreaColor());
  Integer x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  R2MLayer(FActiveLayer, bg.AreaLeft(), bg.AreaTop(), x1, y1);
  R2MLayer(FActiveLayer, bg.AreaRight(), bg.AreaBottom(), x2, y2);
  detail::ClipToGdiRange(x1, y1);
  detail::ClipToGdiRange(x2, y2);
  const Integer X1 = Left + x1 - RcLRim, Y1 = Top + y1 - RcTRim;
  const Integer X2 = Left + x2 - RcLRim, Y2 = Top + y2 - RcTRim;
  auto fill = [&](Integer a, Integer b, Integer c, Integer d) { Canvas->Rectangle(a, b, c, d); };
  switch (bg.AreaMode()) {
    case bamNone: break;
    case bamLeft: fill(Left, Top, X1, bottom); break;
    case bamRight: fill(X2, Top, right, bottom); break;
    case bamTop: fill(Left, Top, right, Y1); break;
    case bamBottom: fill(Left, Y2, right, bottom); break;
    case bamVStripe: fill(X1, Top, X2, bottom); break;
    case bamHStripe: fill(Left, Y1, right, Y2); break;
    case bamRect: fill(X1, Y1, X2, Y2); break;
    case bamRectInv:
      fill(Left, Top, right, Y1);
      fill(Left, Y2, right, bottom);
      fill(Left, Top, X1, bottom);
      fill(X2, Top, right, bottom);
      break;
    case bamVStripeInv:
      fill(Left, Top, X1, bottom);
      fill(X2, Top, right, bottom);
      break;
    case bamHStripeInv:
      fill(Left, Top, right, Y1);
      fill(Left, Y2, right, bottom);
      break;
  }
}

void TCustomDOdari::DrawMouseTrace(Integer dx, Integer dy, TBitmap* Bitmap) {
  if (FNumMTrace <= 0) return;
  TCanvas* c = Bitmap->Canvas();
  TPenBrushSave save(c);
  const Int64 sx = Int64{dx} - RcLRim;
  const Int64 sy = Int64{dy} - RcTRim;
  const Integer n = std::min<Integer>(FNumMTrace, static_cast<Integer>(FMTrace.size()));
  for (Integer i = 2; i <= n; ++i) {
    const TColoredPoint& from = FMTrace[static_cast<std::size_t>(i - 2)];
    const TColoredPoint& to = FMTrace[static_cast<std::size_t>(i - 1)];
    if ((from.Flag & 1) != 0) continue;
    c->Pen()->SetColor(to.Color);
    c->Pen()->SetMode((to.Flag & 2) != 0 ? pmXor : pmCopy);
    Integer x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    R2MLayer(FActiveLayer, from.X, from.Y, x1, y1);
    R2MLayer(FActiveLayer, to.X, to.Y, x2, y2);
    Line64(c, {x1 + sx, y1 + sy}, {x2 + sx, y2 + sy});
    c->Pen()->SetMode(pmCopy);
  }
}

void TCustomDOdari::DrawCrossHairs(Integer dx, Integer dy, TBitmap* Bitmap) {
  bool any = false;
  for (Integer i = 1; i <= MaxCrossHairs; ++i) any = any || FCrossHair[i]->Mode() != chOff;
  if (!any) return;
  TCanvas* c = Bitmap->Canvas();
  TPenBrushSave save(c);
  const TDataArea area = DataArea();
  const Int64 left = area.Left, top = area.Top, right = area.Right, bottom = area.Bottom;
  for (Integer i = MaxCrossHairs; i >= 1; --i) {
    const TCrossHair& ch = *FCrossHair[i];
    const TCrossHMode mode = ch.Mode();
    if (mode == chOff) continue;
    Integer px = 0, py = 0;
    R2MLayer(ch.Layer(), ch.PosX(), ch.PosY(), px, py);
    c->Pen()->SetColor(ch.Color());
    c->Pen()->SetWidth(ch.LineWid());
    c->Pen()->SetStyle(ch.LineType());
    c->Brush()->SetColor(RcChartCol);
    const Integer hw = ch.LineWid() / 2;
    const bool inY = top + hw < py && py < bottom - hw;
    const bool inX = left + hw < px && px < right - hw;
    // Both tests passed: the coordinates below lie inside the data area.
    const Integer x = px - dx;
    const Integer y = py - dy;
    auto at = [](Int64 v) { return detail::ClampInt32(v); };
    if ((mode == chHoriz || mode == chBoth) && inY) {
      c->MoveTo(at(left + hw - dx + 1), y);
      c->LineTo(at(right - hw - dx), y);
    }
    if ((mode == chVert || mode == chBoth) && inX) {
      c->MoveTo(x, at(top + hw - dy + 1));
      c->LineTo(x, at(bottom - hw - dy));
    }
    if (mode == chCrossBox && inX && inY) {
      c->MoveTo(x - 13, y);
      c->LineTo(x + 14, y);
      c->MoveTo(x, y - 13);
      c->LineTo(x, y + 14);
      c->Brush()->SetStyle(bsClear);
      c->Pen()->SetStyle(psSolid);
      c->Pen()->SetColor(clWhite);
      c->Rectangle(x - 3, y - 3, x + 4, y + 4);
      c->Pen()->SetColor(clBlack);
      c->Rectangle(x - 2, y - 2, x + 3, y + 3);
    }
    if (mode == chBox && inX && inY) {
      c->Brush()->SetStyle(bsClear);
      c->Rectangle(x - 4, y - 4, x + 5, y + 5);
    }
  }
}

void TCustomDOdari::ShowChartBitmap(Integer x, Integer y, TBitmap* Bitmap, TCanvas* Canvas) {
  DrawCrossHairs(x, y, Bitmap);
  Canvas->SetCopyMode(cmSrcCopy);
  Canvas->Draw(x, y, Bitmap);
}
