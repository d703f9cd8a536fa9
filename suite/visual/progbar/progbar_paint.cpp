// The picture of the progress bar: margin, track (plain or with its picture), bar, grid, the two frames and the
// value text, drawn on the control's off-screen canvas, which the screen receives in one copy.

#include <algorithm>

#include "platform/graphics/drawing_helpers.h"
#include "suite/visual/progbar/progbar.h"

namespace {

// A coordinate of the bar limited to just outside 0..Extent: the visible pixels stay the same.
Integer OnScreen(Int64 Coordinate, Integer Extent) {
  return static_cast<Integer>(std::clamp<Int64>(Coordinate, -1, Int64{Extent} + 1));
}

}  // namespace

void TProgBar::Paint() {
  FPictureCurrent = false;
  if (!Visible() && !Designing()) return;
  TCanvas* c = Canvas();
  const Integer w = Width();
  const Integer h = Height();
  c->Pen()->SetWidth(1);
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetMode(pmCopy);
  SetSolid(c, FColorMargin);
  c->Rectangle(0, 0, w, h);

  const TRect track = Rect(FMarginLeft, FMarginTop, w - FMarginRight, h - FMarginBottom);
  SetSolid(c, FColorBakG);
  c->Rectangle(track);
  if (!FBakGndFile.empty()) {
    try {
      c->StretchDraw(track, &AuxBmp);
    } catch (const Exception&) {
      c->Rectangle(track);
    }
  }

  const detail::TBarLayout layout = Layout();
  const Int64 length = detail::BarLength(FProgValue, FProgMin, FProgMax, detail::TrackExtent(layout));
  PaintBar(c, layout, length);
  PaintFrame(c, FInnerFrameSt, track);
  PaintFrame(c, FOuterFrameSt, Rect(0, 0, w, h));
  std::string text = FShowValue ? detail::ProgBarValueText(FProgValue, FTextDecPlaces) : std::string();
  if (FShowValue) PaintValueText(c, text);
  FPaintedLength = length;
  FPaintedText = std::move(text);
  FPictureCurrent = true;
}

// Only the lines inside the control are drawn, however far the bar reaches beyond it.
void TProgBar::PaintBar(TCanvas* Canvas, const detail::TBarLayout& Layout, Int64 Length) {
  const Integer full = detail::TrackExtent(Layout);
  const detail::TBarRect bar = detail::BarRect(Layout, Length);
  const Integer left = OnScreen(bar.Left, Layout.Width);
  const Integer right = OnScreen(bar.Right, Layout.Width);
  const Integer top = OnScreen(bar.Top, Layout.Height);
  const Integer bottom = OnScreen(bar.Bottom, Layout.Height);
  const bool across = FDirection == dirUpward || FDirection == dirDownward;

  if (!FColorGrad) {
    if (Length != 0) {
      SetSolid(Canvas, FBarColorArray.front());
      Canvas->Rectangle(left, top, right, bottom);
    }
  } else {
    const detail::TLineRange lines = detail::VisibleGradientLines(Layout, bar, Length);
    for (Int64 k = lines.First; k < lines.Last; ++k) {
      Canvas->Pen()->SetColor(FBarColorArray[static_cast<std::size_t>(detail::GradientIndex(FColorMapMode, k, Length, full))]);
      const auto p = static_cast<Integer>(detail::GradientLinePosition(FDirection, bar, k));
      if (across)
        DrawLine(Canvas, left, p, right, p);
      else
        DrawLine(Canvas, p, top, p, bottom);
    }
  }

  Canvas->Pen()->SetColor(FColorGrid);
  for (const Integer p : detail::GridLinePositions(Layout, bar, FGridDist)) {
    if (across)
      DrawLine(Canvas, left, p, right, p);
    else
      DrawLine(Canvas, p, top, p, bottom);
  }
}

void TProgBar::PaintFrame(TCanvas* Canvas, TFrameStyle Style, const TRect& R) {
  const Integer l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
  Canvas->Brush()->SetStyle(bsClear);
  auto rim = [&](TColor TopLeft, TColor BottomRight) {
    Canvas->Pen()->SetColor(TopLeft);
    Canvas->Polyline({Point(l + 1, b - 3), Point(l + 1, t + 1), Point(r - 1, t + 1)});
    Canvas->Pen()->SetColor(BottomRight);
    Canvas->Polyline({Point(l + 1, b - 1), Point(r - 1, b - 1), Point(r - 1, t)});
    Canvas->Pen()->SetColor(FColGrayLine);
    Canvas->Rectangle(l, t, r - 1, b - 1);
  };
  auto doubled = [&](TColor Lower, TColor Upper) {
    Canvas->Pen()->SetColor(Lower);
    Canvas->Rectangle(l + 1, t + 1, r, b);
    Canvas->Pen()->SetColor(Upper);
    Canvas->Rectangle(l, t, r - 1, b - 1);
  };
  switch (Style) {
    case fsNone:
      return;
    case fsSimple:
      Canvas->Pen()->SetColor(FColGrayLine);
      Canvas->Rectangle(l, t, r, b);
      return;
    case fsLowered:
      rim(FColBlackLine, FColWhiteLine);
      break;
    case fsRaised:
      rim(FColWhiteLine, FColBlackLine);
      break;
    case fsEmbossed:
      doubled(FColGrayLine, FColWhiteLine);
      break;
    case fsEngraved:
      doubled(FColWhiteLine, FColGrayLine);
      break;
  }
  Canvas->SetPixels(l, b - 1, FColorMargin);
  Canvas->SetPixels(r - 1, t, FColorMargin);
}

void TProgBar::PaintValueText(TCanvas* Canvas, std::string Text) {
  if (OnShowValue) OnShowValue(this, Text);
  Canvas->SetFont(Font());
  Canvas->Font()->SetOrientation(FTextAngle * 10);
  Canvas->Brush()->SetStyle(bsClear);
  const TPoint extent = Canvas->TextExtent(Text);
  const TPoint start = detail::ProgBarTextStart(FAlignment, FTextPosX, FTextPosY, extent.X, extent.Y, FTextAngle);
  Canvas->TextOut(start.X, start.Y, Text);
}
