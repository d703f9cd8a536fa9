#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/gui/application.h"
#include "suite/foundation/krdcolors/colortables.h"
#include "suite/visual/dodari/pixel_math.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"
#include "tests/visual/dodari_paint_support.h"

namespace {

using testsupport::DifferingBounds;
using testsupport::Empty;
using testsupport::PixelAt;

// A painting chart of the default size 280 x 200 (margins 50, 20, 20, 40): data area x 50..260, y 20..160.
struct TPaintedChart {
  TPaintChart Chart{nullptr};
  TBitmap Picture;
  void Paint() { Chart.PaintTo(Picture); }
};

TEST(ChartPaint, DefaultChartShowsWindowDataAreaFrameTicksAndCrossHair) {
  TPaintedChart p;
  TPaintChart& c = p.Chart;
  c.CrossHair()->SetMode(chVert);
  c.CrossHair()->SetLineType(psSolid);
  c.CrossHair()->SetPosX(0.5);
  c.StartPainting();
  p.Paint();
  const TBitmap& b = p.Picture;
  const TColor window = ColorToRGB(clBtnFace);
  ASSERT_EQ(b.Width(), 280);
  ASSERT_EQ(b.Height(), 200);
  EXPECT_EQ(PixelAt(b, 5, 5), window);
  EXPECT_EQ(PixelAt(b, 275, 100), window);
  EXPECT_EQ(PixelAt(b, 140, 195), window);
  EXPECT_EQ(PixelAt(b, 100, 60), 0xFFFFFFu);
  // The frame of the data-area bitmap, one pixel wide on its outermost pixels.
  for (const TPoint pt : {TPoint{50, 90}, TPoint{260, 90}, TPoint{100, 20}, TPoint{100, 160}})
    EXPECT_EQ(PixelAt(b, pt.X, pt.Y), 0u) << pt.X << "," << pt.Y;
  EXPECT_EQ(PixelAt(b, 51, 90), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(b, 259, 90), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(b, 262, 90), window);

  // The X helper's ticks hang below the data area in the axis colour, at the pixels of their values.
  const TScale& hx = *c.HelperX(1);
  ASSERT_GE(hx.NumTicks(), 3);
  for (Integer i = 1; i <= hx.NumTicks(); ++i) {
    Integer px = 0, py = 0;
    c.R2MLayer(1, hx.GetTickPos(i), 0, px, py);
    EXPECT_EQ(PixelAt(b, px, 163), StdColors[1]) << "tick " << i;
  }
  EXPECT_EQ(PixelAt(b, 61, 163), window);

  // The crosshair runs inside the frame only, and only in the control's picture.
  for (Integer y = 21; y <= 159; ++y) ASSERT_EQ(PixelAt(b, 155, y), 0x0000FFu) << y;
  EXPECT_EQ(PixelAt(b, 155, 20), 0u);
  EXPECT_EQ(PixelAt(b, 155, 160), 0u);
  EXPECT_EQ(PixelAt(c.DataAreaBitmap(), 105, 70), 0xFFFFFFu);
}

// The helper axes draw straight onto the chart's bitmap, so none of them holds a bitmap of its own, however often
// the chart is resized and painted.
TEST(ChartPaint, HelperAxesHoldNoBitmapOfTheirOwn) {
  TPaintedChart p;
  TPaintChart& c = p.Chart;
  c.StartPainting();
  for (const TPoint size : {TPoint{300, 220}, TPoint{400, 400}, TPoint{280, 200}}) {
    c.SetBounds(0, 0, size.X, size.Y);
    p.Paint();
  }
  EXPECT_GE(c.HelperX(1)->NumTicks(), 3);
  for (Integer L = 1; L <= MaxLayers; ++L) {
    EXPECT_EQ(c.HelperX(L)->OffscreenBitmap(), nullptr) << L;
    EXPECT_EQ(c.HelperY(L)->OffscreenBitmap(), nullptr) << L;
  }
}

// Moving a crosshair redraws it at once from the data area last rendered, also while painting is suppressed: the
// crosshair leaves its old place and appears at the new one, in the chart's bitmap and on its canvas.
TEST(ChartPaint, CrossHairWritersRedrawTheCrossHairQuickly) {
  TPaintedChart p;
  TPaintChart& c = p.Chart;
  c.CrossHair()->SetLineType(psSolid);
  c.CrossHair()->SetMode(chBoth);
  c.CrossHair()->SetPosX(0.75);
  c.CrossHair()->SetPosY(0.25);
  c.StartPainting();
  p.Paint();
  c.SetSuppressPaint(true);
  // A pixel of the vertical line (below the data area's middle) and one of the horizontal line (left of it).
  auto probes = [&] {
    Integer x = 0, y = 0;
    c.R2MLayer(1, c.GetCHPosX(1), c.GetCHPosY(1), x, y);
    return std::array<TPoint, 2>{TPoint{x, 150}, TPoint{55, y}};
  };
  const struct {
    const char* what;
    std::function<void()> move;
  } moves[] = {
      {"SetCHPosX", [&] { c.SetCHPosX(1, 0.5); }},
      {"SetCHPosY", [&] { c.SetCHPosY(1, 0.75); }},
      {"CrossHairSetPos", [&] { c.CrossHairSetPos(1, 0.25, 0.5); }},
  };
  std::array<TPoint, 2> old = probes();
  for (const auto& m : moves) {
    SCOPED_TRACE(m.what);
    m.move();
    const std::array<TPoint, 2> now = probes();
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(PixelAt(c.ChartBitmap(), now[i].X, now[i].Y), 0x0000FFu) << i;
      EXPECT_EQ(c.Canvas()->Pixels(now[i].X, now[i].Y), 0x0000FFu) << i;
      if (old[i].X != now[i].X || old[i].Y != now[i].Y) {
        EXPECT_EQ(PixelAt(c.ChartBitmap(), old[i].X, old[i].Y), 0xFFFFFFu) << i;
      }
    }
    old = now;
  }
  c.CrossHair()->SetMode(chOff);
  c.SetCHPosX(1, 0.75);
  EXPECT_EQ(PixelAt(c.ChartBitmap(), old[0].X, old[0].Y), 0x0000FFu) << "a crosshair that is off leaves the picture";
}

// The crosshairs are drawn from 4 down to 1, so where two of them cross the one with the lower number lies on top.
TEST(ChartPaint, WhereCrossHairsCrossTheLowerNumberLiesOnTop) {
  TPaintedChart p;
  TPaintChart& c = p.Chart;
  // 1 and 3 vertical at x 0.25 and 0.75, 2 and 4 horizontal at y 0.75 and 0.25.
  const TColor colors[] = {0x0000FF, 0x00C000, 0xC00000, 0x00C0C0};
  for (Integer j = 1; j <= 4; ++j) {
    TCrossHair& ch = c.CrossHairN(j);
    ch.SetLayer(1);
    ch.SetLineType(psSolid);
    ch.SetColor(colors[j - 1]);
    ch.SetMode(j % 2 == 1 ? chVert : chHoriz);
  }
  c.CrossHairSetPos(1, 0.25, 0.5);
  c.CrossHairSetPos(2, 0.5, 0.75);
  c.CrossHairSetPos(3, 0.75, 0.5);
  c.CrossHairSetPos(4, 0.5, 0.25);
  c.StartPainting();
  p.Paint();
  auto pixelOf = [&](double x, double y) {
    Integer px = 0, py = 0;
    c.R2MLayer(1, x, y, px, py);
    return PixelAt(p.Picture, px, py);
  };
  EXPECT_EQ(pixelOf(0.25, 0.75), colors[0]) << "1 over 2";
  EXPECT_EQ(pixelOf(0.25, 0.25), colors[0]) << "1 over 4";
  EXPECT_EQ(pixelOf(0.75, 0.75), colors[1]) << "2 over 3";
  EXPECT_EQ(pixelOf(0.75, 0.25), colors[2]) << "3 over 4";
  // Away from the crossings each line shows its own colour.
  EXPECT_EQ(pixelOf(0.25, 0.5), colors[0]);
  EXPECT_EQ(pixelOf(0.5, 0.75), colors[1]);
  EXPECT_EQ(pixelOf(0.75, 0.5), colors[2]);
  EXPECT_EQ(pixelOf(0.5, 0.25), colors[3]);
}

TEST(ChartPaint, ShadowRimHasCornersBandsAndOutlineOnlyWhenItHasAWidth) {
  TPaintedChart p;
  TPaintChart& c = p.Chart;
  c.SetShadowBakColor(0x00FF00);
  c.SetShadowColor(0x404040);
  c.StartPainting();
  p.Paint();
  const TColor window = ColorToRGB(clBtnFace);
  for (const TPoint pt : {TPoint{0, 100}, TPoint{279, 2}, TPoint{2, 199}, TPoint{277, 100}, TPoint{140, 197}})
    EXPECT_EQ(PixelAt(p.Picture, pt.X, pt.Y), window) << pt.X << "," << pt.Y;

  c.SetShadowWidth(5);
  p.Paint();
  const TBitmap& b = p.Picture;
  // Corners of the rim in the background colour, bands in the shadow colour, the outline black.
  EXPECT_EQ(PixelAt(b, 279, 0), 0x00FF00u);
  EXPECT_EQ(PixelAt(b, 276, 2), 0x00FF00u);
  EXPECT_EQ(PixelAt(b, 0, 199), 0x00FF00u);
  EXPECT_EQ(PixelAt(b, 2, 197), 0x00FF00u);
  EXPECT_EQ(PixelAt(b, 277, 100), 0x404040u);
  EXPECT_EQ(PixelAt(b, 140, 197), 0x404040u);
  EXPECT_EQ(PixelAt(b, 279, 199), 0x404040u);
  for (const TPoint pt : {TPoint{0, 100}, TPoint{100, 0}, TPoint{275, 100}, TPoint{100, 195}, TPoint{275, 195}})
    EXPECT_EQ(PixelAt(b, pt.X, pt.Y), 0u) << pt.X << "," << pt.Y;
  EXPECT_EQ(PixelAt(b, 274, 100), window);
  // The data area shrinks by the rim: its right edge is at 280 - 20 - 5.
  EXPECT_EQ(PixelAt(b, 255, 90), 0u);
  EXPECT_EQ(PixelAt(b, 254, 90), 0xFFFFFFu);

  // A box shadow's bands are outlined in black, a flying one's in the shadow colour.
  EXPECT_EQ(PixelAt(b, 279, 100), 0x404040u);
  EXPECT_EQ(PixelAt(b, 140, 199), 0x404040u);
  c.SetShadowStyle(ssBox);
  p.Paint();
  EXPECT_EQ(PixelAt(b, 279, 100), 0u);
  EXPECT_EQ(PixelAt(b, 140, 199), 0u);
  EXPECT_EQ(PixelAt(b, 277, 100), 0x404040u);
}

TEST(ChartPaint, CaptionSitsAtItsAnchorWithTheShadowTakenOffOnlyOnTheRight) {
  struct TCase {
    TCaptionAnchorHoriz X;
    TCaptionAnchorVert Y;
    TAlignment Align;
    Integer Dx, Dy;
    Integer AnchorX, AnchorY;
  };
  // Shadow 5: the right anchor of the chart loses it (280 - 20 - 5), its bottom anchor keeps it (200 - 40). The
  // offsets keep the text off the data area, which covers the frame's picture.
  const TCase cases[] = {
      {cahControlLeft, cavControlTop, taLeftJustify, 2, 2, 0, 0},
      {cahChartLeft, cavChartTop, taLeftJustify, 0, -16, 50, 20},
      {cahChartCenter, cavControlBottom, taCenter, 0, -18, 50 + 102, 200},
      {cahChartRight, cavChartBottom, taRightJustify, 0, 2, 255, 160},
      {cahControlRight, cavChartCenter, taRightJustify, -2, 0, 280, 20 + 67},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(testing::Message() << t.AnchorX << "," << t.AnchorY);
    TPaintedChart p;
    TPaintChart& c = p.Chart;
    c.ScaleX()->SetVisible(false);
    c.ScaleY()->SetVisible(false);
    c.SetShadowWidth(5);
    c.SetCaption("Wq");
    c.SetCaptAlignment(t.Align);
    c.SetCaptPosX(t.Dx);
    c.SetCaptPosY(t.Dy);
    c.Font()->SetColor(0xFF0000);
    c.SetCaptAnchorX(t.X);
    c.SetCaptAnchorY(t.Y);
    c.StartPainting();
    p.Paint();
    // The same text drawn on a reference bitmap at the place the anchor and the alignment give.
    TBitmap ref;
    testsupport::Clear(ref, 280, 200);
    TCanvas& rc = *ref.Canvas();
    rc.SetFont(c.Font());
    rc.Brush()->SetStyle(bsClear);
    const Integer w = rc.TextWidth("Wq");
    const Integer x = t.AnchorX + t.Dx - (t.Align == taRightJustify ? w : t.Align == taCenter ? w / 2 : 0);
    rc.TextOut(x, t.AnchorY + t.Dy, "Wq");
    const std::vector<TPoint> ink = testsupport::PixelsOf(ref, 0xFF0000);
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(testsupport::PixelsOf(p.Picture, 0xFF0000), ink);
  }
}

TEST(ChartGeometry, SetBoundsKeepsTheMinimumSizeAndUpdatesTheFactors) {
  struct TCase {
    Integer Shadow, W, H, WantW, WantH;
  };
  const TCase cases[] = {{0, 10, 10, 150, 80}, {5, 10, 10, 155, 85}, {0, 151, 81, 151, 81}, {0, 400, 300, 400, 300}};
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.W + t.Shadow);
    TPaintChart c(nullptr);
    c.SetShadowWidth(t.Shadow);
    c.SetBounds(3, 4, t.W, t.H);
    EXPECT_EQ(c.Width(), t.WantW);
    EXPECT_EQ(c.Height(), t.WantH);
    EXPECT_EQ(c.Left(), 3);
    Integer px = 0, py = 0;
    c.R2MLayer(1, 1, 0, px, py);
    EXPECT_EQ(px, t.WantW - 20 - t.Shadow);
    EXPECT_EQ(py, t.WantH - 40 - t.Shadow);
    EXPECT_TRUE(c.SuppressPaint());
  }
}

TEST(ChartGeometry, SetBoundsGivesAnIsometricLayerTheScaleOfItsXAxis) {
  TPaintChart c(nullptr);
  c.SetIsometric(true);
  c.ScaleX()->SetRangeHigh(211);
  c.SetBounds(0, 0, 280, 200);
  // 211 world units over 211 pixels: the 141 pixels of the height span 141 units about the old centre 0.5.
  EXPECT_DOUBLE_EQ(c.ScaleY()->RangeHigh() - c.ScaleY()->RangeLow(), 141);
  EXPECT_DOUBLE_EQ(c.ScaleY()->Center(), 0.5);
}

TEST(ChartGeometry, WorldToPixelOnLinearLogarithmicAndReversedAxes) {
  struct TCase {
    bool Log;
    double Lo, Hi;
    double X, Y;
    Integer Px, Py;
  };
  // 280 x 200 with margins 50, 20, 20, 40: x runs 50..260, y 160..20.
  const TCase cases[] = {
      {false, 0, 1, 0, 0, 50, 160},
      {false, 0, 1, 1, 1, 260, 20},
      {false, 1, 0, 1, 1, 50, 160},
      {false, 0, 1, 0.25, 0.5, 102, 90},  // 50 + 52.5 rounds to the even 102
      {false, 0, 1, 1e300, -1e300, 2147483647, 2147483647},
      {false, 0, 1, -1e300, 1e300, -2147483647, -2147483647},
      {false, 0, 1, std::nan(""), std::nan(""), 0, 0},
      {true, 1, 100, 10, 10, 155, 90},
      {true, 1, 100, 0, 0, 0, 200},
      {true, 100, 1, 0, 0, 280, 0},
      {true, 1, 100, -5, 1e-101, 0, 200},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(testing::Message() << t.Log << " " << t.Lo << ".." << t.Hi << " at " << t.X << "," << t.Y);
    TPaintChart c(nullptr);
    for (TScaleProps* p : {static_cast<TScaleProps*>(c.ScalePropsX(3)), static_cast<TScaleProps*>(c.ScalePropsY(3))}) {
      p->SetRangeHigh(std::max(t.Lo, t.Hi) + 1);
      p->SetRangeLow(t.Lo);
      p->SetRangeHigh(t.Hi);
      p->SetLogarithmic(t.Log);
    }
    Integer px = 0, py = 0;
    c.R2MLayer(3, t.X, t.Y, px, py);
    EXPECT_EQ(px, t.Px);
    EXPECT_EQ(py, t.Py);
  }
}

TEST(ChartGeometry, PixelToWorldInvertsTheMapAndClampsItsLayer) {
  TPaintChart c(nullptr);
  c.ScalePropsX(16)->SetRangeHigh(100);
  c.ScalePropsX(16)->SetRangeLow(1);
  c.ScalePropsX(16)->SetLogarithmic(true);
  c.ScalePropsY(16)->SetRangeHigh(-10);
  double x = 0, y = 0;
  c.M2RLayer(16, 155, 20, x, y);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, -10, 1e-12);
  // Layers outside 1..16 are those at the ends.
  double x2 = 0, y2 = 0;
  c.M2RLayer(99, 155, 20, x2, y2);
  EXPECT_EQ(x2, x);
  EXPECT_EQ(y2, y);
  c.M2RLayer(-3, 260, 160, x2, y2);
  EXPECT_DOUBLE_EQ(x2, 1);
  EXPECT_DOUBLE_EQ(y2, 0);
}

TEST(ChartGeometry, AxesWithoutRoomOrWithHugeRangesGiveFiniteValues) {
  // No data area: every value maps to the middle of the control, every pixel to the centre of the range.
  TPaintChart narrow(nullptr);
  narrow.SetMarginLeft(400);
  narrow.SetMarginTop(400);
  EXPECT_EQ(narrow.Kx(1), 0);
  EXPECT_EQ(narrow.Dx(1), 140);
  EXPECT_EQ(narrow.Ky(1), 0);
  EXPECT_EQ(narrow.Dy(1), 100);
  double x = 0, y = 0;
  narrow.M2RLayer(1, 3, 4, x, y);
  EXPECT_EQ(x, 0.5);
  EXPECT_EQ(y, 0.5);

  // Ends that a double cannot tell apart: the axis has no factor either.
  TPaintChart empty(nullptr);
  empty.ScaleX()->SetMinRange(1e-50);
  empty.ScaleX()->SetRangeLow(1);
  empty.ScaleX()->SetRangeHigh(1);
  ASSERT_EQ(empty.ScaleX()->RangeLow(), empty.ScaleX()->RangeHigh());
  Integer px = 0, py = 0;
  empty.R2MLayer(1, 1, 0, px, py);
  EXPECT_EQ(px, 140);
  empty.M2RLayer(1, 3, 4, x, y);
  EXPECT_EQ(x, 1);

  TPaintChart wide(nullptr);
  wide.ScaleX()->SetRangeHigh(1e308);
  wide.ScaleX()->SetRangeLow(-1e308);
  wide.R2MLayer(1, 0, 0, px, py);
  EXPECT_TRUE(std::isfinite(wide.Kx(1)) && std::isfinite(wide.Dx(1)));
  wide.M2RLayer(1, 100, 100, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  wide.M2RLayer(1, std::numeric_limits<Integer>::max(), std::numeric_limits<Integer>::min(), x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

TEST(ChartGeometry, HelpersClipRoundAndCompare) {
  Integer a = 30001, b = -5;
  EXPECT_TRUE(detail::ClipToGdiRange(a, b));
  EXPECT_EQ(a, 30000);
  EXPECT_EQ(b, -5);
  a = -30000;
  EXPECT_FALSE(detail::ClipToGdiRange(a, b));
  b = -2147483647;
  EXPECT_TRUE(detail::ClipToGdiRange(a, b));
  EXPECT_EQ(b, -30000);

  struct TCase {
    double V;
    Int64 Ceil, Floor;
  };
  const TCase cases[] = {{2.5, 3, 2}, {3.5, 4, 3}, {-2.5, -2, -3}, {4, 4, 4}, {0.1, 1, 0}, {-0.1, 0, -1},
                         {std::nan(""), 0, 0}, {1e300, INT64_MAX, INT64_MAX}, {-1e300, INT64_MIN, INT64_MIN}};
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.V);
    EXPECT_EQ(KRD_dodari::CeilInt(t.V), t.Ceil);
    EXPECT_EQ(KRD_dodari::FloorInt(t.V), t.Floor);
  }
  EXPECT_EQ(DblMax(1, 2), 2);
  EXPECT_EQ(DblMin(1, 2), 1);
}

TEST(ChartPaint, XorTraceDrawnTwiceRestoresThePixelsAndStrokesEndWhereMarked) {
  TPaintChart c(nullptr);
  c.StartPainting();
  const TBitmap& area = c.DataAreaBitmap();
  // Data-area pixels: x = 210 u, y = 140 (1 - v).
  c.SetTrace({{0.1, 0.5, 2, 0xFFFFFF}, {0.9, 0.5, 2, 0xFFFFFF}, {0.9, 0.1, 3, 0xFFFFFF}, {0.1, 0.1, 2, 0xFFFFFF}});
  TBitmap work;
  work.Assign(const_cast<TBitmap*>(&area));
  c.DrawMouseTrace(0, 0, &work);
  EXPECT_EQ(PixelAt(work, 105, 70), 0u);
  EXPECT_EQ(PixelAt(work, 189, 100), 0u);
  // The point with bit 0 set ends its stroke: nothing joins it to the last point.
  EXPECT_EQ(PixelAt(work, 105, 126), 0xFFFFFFu);
  EXPECT_FALSE(Empty(DifferingBounds(work, area, Rect(0, 0, area.Width(), area.Height()))));
  c.DrawMouseTrace(0, 0, &work);
  EXPECT_TRUE(Empty(DifferingBounds(work, area, Rect(0, 0, area.Width(), area.Height()))));
  EXPECT_EQ(work.Canvas()->Pen()->Mode(), pmCopy);
}

TEST(ChartPaint, TraceToFarAwayPointsKeepsItsDirection) {
  TPaintChart c(nullptr);
  c.StartPainting();
  TBitmap work;
  work.Assign(const_cast<TBitmap*>(&c.DataAreaBitmap()));
  // To +-2147483647 in x (and back through the whole row), then far down-left: the 64-bit shift by the margins
  // and the cut to the canvas keep each segment on its line.
  c.SetTrace({{0.5, 0.5, 0, 0x0000FF}, {1e300, 0.5, 0, 0x0000FF}, {-1e300, 0.5, 1, 0x0000FF},
              {0.5, 0.25, 0, 0x00FF00}, {-1e300, -1e300, 0, 0x00FF00}});
  c.DrawMouseTrace(0, 0, &work);
  for (Integer x : {0, 50, 105, 150, 210}) EXPECT_EQ(PixelAt(work, x, 70), 0x0000FFu) << x;
  // The second stroke leaves (105, 105) towards the far corner (-2147483647 - 50, 2147483647 - 20): down the
  // diagonal, within a pixel on every row.
  EXPECT_EQ(PixelAt(work, 105, 105), 0x00FF00u);
  for (Integer y = 106; y <= 140; ++y) {
    const Integer x = 105 - (y - 105);
    const bool onLine = PixelAt(work, x - 1, y) == 0x00FF00 || PixelAt(work, x, y) == 0x00FF00 ||
                        PixelAt(work, x + 1, y) == 0x00FF00;
    EXPECT_TRUE(onLine) << y;
  }
}

TEST(ChartPaint, BackgroundAreaModesFillTheirRectangles) {
  struct TCase {
    TBGAreaMode Mode;
    const char* Pattern;  // probes at x -1.5, 0, 1.5 for y 1.5, 0, -1.5: 'A' area colour, '.' chart colour
  };
  const TCase cases[] = {
      {bamNone, "........."},     {bamLeft, "A..A..A.."},     {bamRight, "..A..A..A"},
      {bamTop, "AAA......"},      {bamBottom, "......AAA"},   {bamVStripe, ".A..A..A."},
      {bamHStripe, "...AAA..."},  {bamRect, "....A...."},     {bamRectInv, "AAAA.AAAA"},
      {bamVStripeInv, "A.AA.AA.A"}, {bamHStripeInv, "AAA...AAA"},
  };
  TPaintChart c(nullptr);
  c.SetRange(1, -2, -2, 2, 2);
  c.BackGroundImg()->SetAreaColor(0x00FF00);
  c.StartPainting();
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Pattern);
    c.BackGroundImg()->SetAreaMode(t.Mode);
    std::string seen;
    for (double y : {1.5, 0.0, -1.5})
      for (double x : {-1.5, 0.0, 1.5}) {
        Integer px = 0, py = 0;
        c.R2MLayer(1, x, y, px, py);
        seen += PixelAt(c.DataAreaBitmap(), px - 50, py - 20) == 0x00FF00 ? 'A' : '.';
      }
    EXPECT_EQ(seen, t.Pattern);
  }
  // Exactly: the area's corners (-1, 1) and (1, -1) bound the rectangles as canvas rectangles, right and bottom
  // edges excluded; the frame covers the bitmap's outer pixels.
  Integer x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  c.R2MLayer(1, -1, 1, x1, y1);
  c.R2MLayer(1, 1, -1, x2, y2);
  x1 -= 50, x2 -= 50, y1 -= 20, y2 -= 20;
  const Integer w = c.DataAreaBitmap().Width(), h = c.DataAreaBitmap().Height();
  const struct {
    TBGAreaMode Mode;
    std::vector<TRect> Rects;
  } exact[] = {
      {bamLeft, {Rect(0, 0, x1, h)}},
      {bamBottom, {Rect(0, y2, w, h)}},
      {bamRect, {Rect(x1, y1, x2, y2)}},
      {bamRectInv, {Rect(0, 0, w, y1), Rect(0, y2, w, h), Rect(0, 0, x1, h), Rect(x2, 0, w, h)}},
  };
  for (const auto& t : exact) {
    c.BackGroundImg()->SetAreaMode(t.Mode);
    int wrong = 0;
    for (Integer y = 1; y < h - 1; ++y)
      for (Integer x = 1; x < w - 1; ++x) {
        const bool inside =
            std::any_of(t.Rects.begin(), t.Rects.end(), [&](const TRect& r) { return r.Contains({x, y}); });
        wrong += inside != (PixelAt(c.DataAreaBitmap(), x, y) == 0x00FF00);
      }
    EXPECT_EQ(wrong, 0) << int(t.Mode);
  }
}

TEST(ChartPaint, BackgroundImageIsPlacedByFillModeAndDroppedWhenItCannotBeLoaded) {
  // A 100 x 50 image with a marker pixel at (1, 1), inside the data area's one-pixel frame, on a 250 x 120
  // data-area bitmap.
  const testsupport::TempDir dir;
  const std::string file = dir.File("chart_background.bmp");
  {
    TBitmap img;
    testsupport::Clear(img, 100, 50, 0x2080C0);
    img.Canvas()->SetPixels(1, 1, 0x0000FF);
    img.SaveToFile(file);
  }
  struct TCase {
    TBkgFill Mode;
    TColor Near, Far;
    int Markers;  // -1: not counted
  };
  const TCase cases[] = {
      {bfSimple, 0x2080C0, 0xFFFFFF, 1}, {bfStretch, 0x2080C0, 0x2080C0, -1}, {bfTile, 0x2080C0, 0x2080C0, 9}};
  for (const TCase& t : cases) {
    SCOPED_TRACE(int(t.Mode));
    TPaintChart c(nullptr);
    c.SetBounds(0, 0, 50 + 20 + 249, 20 + 40 + 119);
    c.BackGroundImg()->SetIncludePath(true);
    c.BackGroundImg()->SetName(file);
    c.BackGroundImg()->SetFillMode(t.Mode);
    c.StartPainting();
    const TBitmap& area = c.DataAreaBitmap();
    ASSERT_EQ(area.Width(), 250);
    ASSERT_EQ(area.Height(), 120);
    EXPECT_EQ(PixelAt(area, 10, 10), t.Near);
    EXPECT_EQ(PixelAt(area, 210, 110), t.Far);
    if (t.Markers >= 0) {
      EXPECT_EQ(testsupport::CountPixels(area, 0x0000FF), t.Markers);
    }
    EXPECT_EQ(c.BackGroundImg()->Name(), file);
  }

  TPaintChart c(nullptr);
  c.BackGroundImg()->SetIncludePath(true);
  c.BackGroundImg()->SetName(dir.File("no_such_background.png"));
  c.StartPainting();
  c.Invalidate();
  TBitmap b;
  c.PaintTo(b);
  EXPECT_EQ(c.BackGroundImg()->Name(), "");
  EXPECT_EQ(c.Paints(), 1);
  EXPECT_EQ(PixelAt(c.DataAreaBitmap(), 100, 60), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(c.DataAreaBitmap(), 0, 60), 0u);
}

TEST(ChartPaint, LogarithmicAxisErrorReachesTheErrorHandlerAndTheChartPaintsAgain) {
  std::vector<std::string> errors;
  Application()->OnException = [&](TObject*, const Exception& E) { errors.push_back(E.Message()); };
  TPaintChart c(nullptr);
  c.StartPainting();
  // Switched on before loading ends, the flag is taken with the range 0..1; the range operation that follows
  // fails at once.
  EXPECT_THROW(c.ScaleX()->SetLogarithmic(true), EKRDDOdariError);
  c.Invalidate();
  c.PeerPaint();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Logarithmic axis must not be negative.");
  EXPECT_FALSE(c.SuppressPaint());

  c.ScaleX()->SetLogarithmic(false);
  c.Invalidate();
  const TBitmap* shown = c.PeerPaint();
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(PixelAt(*shown, 50, 90), 0u);
  EXPECT_EQ(PixelAt(*shown, 100, 60), 0xFFFFFFu);
  Application()->OnException = nullptr;
}

}  // namespace
