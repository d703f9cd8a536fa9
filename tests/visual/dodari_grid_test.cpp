#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/pixels.h"
#include "tests/visual/dodari_paint_support.h"

namespace {

using testsupport::PixelAt;

void SetXRange(TPaintChart& c, double Lo, double Hi, bool Log) {
  TScaleProps& x = *c.ScaleX();
  x.SetRangeHigh(std::max(Lo, Hi) + 1);
  x.SetRangeLow(Lo);
  x.SetRangeHigh(Hi);
  x.SetLogarithmic(Log);
}

TEST(ChartGrid, RunsFollowTheStepOrTheDecadePatternUpToTheHighEnd) {
  const double inf = std::numeric_limits<double>::infinity();
  struct TCase {
    double Lo, Hi;
    bool Log;
    double Step;
    std::vector<double> Want;
  };
  const TCase cases[] = {
      {0, 10, false, 2, {0, 2, 4, 6, 8}},
      {0.3, 10.5, false, 2, {2, 4, 6, 8, 10}},
      {10, 0, false, 2, {0, 2, 4, 6, 8}},
      {0, 10, false, -2, {0, 2, 4, 6, 8}},
      {1, 1000, true, -1, {1, 10, 100}},
      {0.3, 30, true, -2, {0.5, 1, 2, 5, 10, 20}},
      {0.34, 3, true, -3, {0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1, 2}},
      {2, 50, true, -5, {2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40}},
      {1, 100, true, 30, {30, 60, 90}},
      // No helper ticks yet: the smaller end alone.
      {10, 0, false, 0, {0}},
      // A step without a finite first multiple gives no positions.
      {0, 10, false, inf, {}},
      {0, 10, false, std::nan(""), {}},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(testing::Message() << t.Lo << ".." << t.Hi << (t.Log ? " log" : "") << " step " << t.Step);
    TPaintChart c(nullptr);
    SetXRange(c, t.Lo, t.Hi, t.Log);
    c.SetGrid(gsVertLines, t.Step, 0, 0);
    const std::vector<double> run = c.GridRun(false);
    ASSERT_EQ(run.size(), t.Want.size());
    for (std::size_t i = 0; i < run.size(); ++i) EXPECT_NEAR(run[i], t.Want[i], 1e-12 * std::fabs(t.Want[i])) << i;
  }
}

TEST(ChartGrid, StepZeroTakesTheHelpersTicksBelowTheHighEnd) {
  TPaintChart c(nullptr);
  SetXRange(c, 0, 10, false);
  c.SetGrid(gsVertLines, 0, 0, 0);
  c.StartPainting();
  const TScale& hx = *c.HelperX(1);
  ASSERT_GE(hx.NumTicks(), 2);
  ASSERT_EQ(hx.GetTickPos(hx.NumTicks()), 10);
  std::vector<double> want;
  for (Integer i = 1; i < hx.NumTicks(); ++i) want.push_back(hx.GetTickPos(i));
  EXPECT_EQ(c.GridRun(false), want);
}

TEST(ChartGrid, ARunStopsAfterAThousandSteps) {
  TPaintChart c(nullptr);
  for (double step : {1e-3, 1e-300}) {
    SCOPED_TRACE(step);
    c.SetGrid(gsLines, step, step, 0);
    EXPECT_EQ(c.GridRun(false).size(), 1000u);
    EXPECT_EQ(c.GridRun(true).size(), 1000u);
  }
}

// A 270 x 160 chart: a 200 x 100 data area (bitmap 201 x 101), ranges 0..10 on both axes, so x = 20 u and
// y = 100 - 10 v in data-area pixels.
struct TGridChart {
  TPaintChart Chart{nullptr};
  TBitmap Area;
  TGridChart() {
    Chart.SetBounds(0, 0, 270, 160);
    Chart.SetRange(1, 0, 0, 10, 10);
  }
  void Draw(GridStyleType Style, double Dx, double Dy) {
    Chart.SetGrid(Style, Dx, Dy, 0x0000FF);
    testsupport::Clear(Area, 201, 101);
    Chart.DrawGrid(Area.Canvas(), 0, 0);
  }
  int InkInColumn(Integer x, Integer y1, Integer y2) const {
    int n = 0;
    for (Integer y = y1; y <= y2; ++y) n += PixelAt(Area, x, y) == 0x0000FF;
    return n;
  }
  int InkInRow(Integer y, Integer x1, Integer x2) const {
    int n = 0;
    for (Integer x = x1; x <= x2; ++x) n += PixelAt(Area, x, y) == 0x0000FF;
    return n;
  }
};

TEST(ChartGrid, LineStylesDrawTheirDirectionsSolidOrDotted) {
  struct TCase {
    GridStyleType Style;
    bool Vertical, Horizontal, Dotted;
  };
  const TCase cases[] = {
      {gsVertLines, true, false, false},    {gsHorizLines, false, true, false}, {gsLines, true, true, false},
      {gsVertDotLines, true, false, true},  {gsHorizDotLines, false, true, true}, {gsDotLines, true, true, true},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(int(t.Style));
    TGridChart g;
    // Vertical lines at x = 0, 2, .., 8 (columns 0, 40, .., 160), horizontal ones at y = 0, 5 (rows 100, 50).
    g.Draw(t.Style, 2, 5);
    // Stretches that no line of the other direction crosses: 36 pixels of column 40, 31 of row 50.
    const int v = g.InkInColumn(40, 60, 95);
    const int h = g.InkInRow(50, 45, 75);
    if (!t.Vertical) {
      EXPECT_EQ(v, 0);
    } else if (t.Dotted) {
      EXPECT_TRUE(v > 8 && v < 28) << v;
    } else {
      EXPECT_EQ(v, 36);
    }
    if (!t.Horizontal) {
      EXPECT_EQ(h, 0);
    } else if (t.Dotted) {
      EXPECT_TRUE(h > 8 && h < 24) << h;
    } else {
      EXPECT_EQ(h, 31);
    }
    EXPECT_EQ(g.InkInColumn(200, 0, 100), 0);
    EXPECT_EQ(g.InkInRow(0, 0, 200), 0);
    EXPECT_EQ(g.Area.Canvas()->Pen()->Style(), psSolid);
  }
}

TEST(ChartGrid, PointsSitAtEveryPositionPairAndStopAtAThousand) {
  TGridChart g;
  g.Draw(gsPoints, 2, 5);
  const std::vector<TPoint> want = {{0, 50}, {40, 50}, {80, 50}, {120, 50}, {160, 50},
                                    {0, 100}, {40, 100}, {80, 100}, {120, 100}, {160, 100}};
  EXPECT_EQ(testsupport::PixelsOf(g.Area, 0x0000FF), want);

  // 50 x 50 positions: steps of 0.25 on ranges 0..12.5 are 4 pixels apart in x and 2 in y.
  g.Chart.SetRange(1, 0, 0, 12.5, 12.5);
  g.Draw(gsPoints, 0.25, 0.25);
  EXPECT_EQ(testsupport::CountPixels(g.Area, 0x0000FF), 1000);
  const TRect ink = testsupport::InkBounds(g.Area);
  EXPECT_EQ(ink.Left, 0);
  EXPECT_EQ(ink.Right, 19 * 4 + 1);
}

}  // namespace
