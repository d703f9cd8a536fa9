// The contour plot's pixels: flat and shaded cells, iso dots, the mask overlay and the flat pivot rectangles,
// on plots without margins whose ranges map one world unit onto one pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/pixels.h"
#include "tests/visual/contour_support.h"

namespace {

using testsupport::PixelAt;

TEST(ContourColorOf, TakesTheEntryOfTheValuesShare) {
  TContourPlot plot(nullptr);
  plot.IsoColors->SetSize(10);
  for (Integer i = 1; i <= 10; ++i) plot.IsoColors->SetColorElem(i, static_cast<TColor>(i));
  plot.SetIsoParams(0, 1, 0.1);
  const double inf = std::numeric_limits<double>::infinity();
  struct {
    double z;
    TColor Entry;
  } const cases[] = {
      {0, 1},     {-5, 1},   {0.04, 1},  {0.05, 1},  // at or below IsoLow, and f below or at 0.5
      {0.15, 2},  {0.25, 2}, {0.35, 4},              // halves to even
      {0.999, 10}, {1, 10},  {7, 10},    {inf, 10},  // at and above IsoHigh: the last entry
      {-inf, 1},  {std::nan(""), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(plot.ColorOf(c.z), c.Entry) << c.z;
}

TEST(ContourRender, CellOfOneColourIsFilledFlat) {
  TProbePlot plot(80, 20, true);
  plot.Setup(2, 2, 0);
  plot.Z = [](double, double, Integer, Integer, double& z, Byte&) { z = 0.5; };
  plot.StartPainting();
  const TBitmap& bmp = plot.DataBitmap();
  ASSERT_EQ(bmp.Width(), 81);
  ASSERT_EQ(bmp.Height(), 21);
  const TColor expected = plot.ColorOf(0.5);
  int others = 0;
  for (Integer y = 1; y < 20; ++y)
    for (Integer x = 1; x < 80; ++x) others += PixelAt(bmp, x, y) != expected;
  EXPECT_EQ(others, 0);
}

// Pivots alternate between 0 and 30 along X, three pixels apart: each cell gets three sub-columns (as many as it
// has pixels), each coloured by the value at its left edge; a later sub-column or cell wins the shared column.
TEST(ContourRender, NarrowCellGetsOneSubColumnPerPixel) {
  TProbePlot plot(90, 20, true);
  plot.Setup(31, 2, 90);
  plot.SetIsoParams(0, 90, 1);
  plot.Z = [](double, double, Integer px, Integer, double& z, Byte&) { z = px % 2 == 1 ? 0 : 30; };
  plot.StartPainting();
  const TColor expected[] = {10, 20, 30, 20, 10, 1, 10};
  for (Integer x = 1; x <= 7; ++x) EXPECT_EQ(PixelAt(plot.DataBitmap(), x, 10), expected[x - 1]) << x;
}

TEST(ContourRender, IsoDotsSitOnTheLevelsStrictlyInsideEachSubLine) {
  using TDot = std::tuple<Integer, Integer, TColor>;
  // The dots at X = 20, 40 and 60 on every inner horizontal sub-line, in the colours given (0: no dot there).
  auto dots = [](std::initializer_list<TColor> Colors) {
    std::set<TDot> all;
    const std::vector<TColor> c(Colors);
    for (const Integer row : {4, 8, 12, 16})
      for (std::size_t k = 0; k < 3; ++k)
        if (c[k] != 0) all.insert({20 * Integer(k + 1), row, c[k]});
    return all;
  };
  struct {
    const char* Name;
    TContourPlotMode Mode;
    double Dist;
    Integer PivotsX;
    std::set<TDot> Expected;
  } const cases[] = {
      {"dots", cpmDots, 0.25, 2, dots({1, 2, 3})},
      {"mono", cpmMonoDots, 0.25, 2, dots({1, 1, 1})},
      // Two cells meet at X = 40, where z is 0.5: that level is the upper end of the left cell's sub-lines and
      // the lower end of the right cell's, and neither puts a dot there.
      {"level at the cells' shared edge", cpmDots, 0.25, 3, dots({1, 0, 3})},
      {"zero step", cpmDots, 0, 2, {}},
      {"negative step", cpmDots, -0.25, 2, {}},
      {"NaN step", cpmDots, std::nan(""), 2, {}},
  };
  for (const auto& c : cases) {
    TProbePlot plot(80, 20, true);
    plot.Setup(c.PivotsX, 2, 4);
    plot.SetPlotMode(c.Mode);
    plot.SetIsoParams(0, 1, c.Dist);
    // z = x / 80: levels 0.25, 0.5 and 0.75 cross the horizontal sub-lines at X = 20, 40, 60; level 0 is no
    // dot (it equals the left end), 1.0 is no level, the vertical sub-lines are flat.
    plot.Z = [](double x, double, Integer, Integer, double& z, Byte&) { z = x / 80; };
    plot.StartPainting();
    std::set<TDot> found;
    for (Integer y = 1; y < 20; ++y)
      for (Integer x = 1; x < 80; ++x)
        if (const TColor p = PixelAt(plot.DataBitmap(), x, y); p != clWhite) found.insert({x, y, p});
    EXPECT_EQ(found, c.Expected) << c.Name;
  }
  // The levels start at IsoLow itself, and a level's colour entry is rounded (halves to even): shifted by
  // -0.125, z crosses the levels 0, 0.25, 0.5 and 0.75 at X = 10, 30, 50, 70; of 10 colours they take the
  // entries 1 (0, raised to 1), 2 (2.5), 5 and 8 (7.5).
  TProbePlot plot(80, 20, true);
  plot.Setup(2, 2, 10);
  plot.SetPlotMode(cpmDots);
  plot.SetIsoParams(0, 1, 0.25);
  plot.Z = [](double x, double, Integer, Integer, double& z, Byte&) { z = x / 80 - 0.125; };
  plot.StartPainting();
  std::set<TDot> expected, found;
  for (const Integer row : {4, 8, 12, 16})
    for (const auto& [x, entry] : {std::pair<Integer, TColor>{10, 1}, {30, 2}, {50, 5}, {70, 8}})
      expected.insert({x, row, entry});
  for (Integer y = 1; y < 20; ++y)
    for (Integer x = 1; x < 80; ++x)
      if (const TColor p = PixelAt(plot.DataBitmap(), x, y); p != clWhite) found.insert({x, y, p});
  EXPECT_EQ(found, expected);
}

// All six horizontal sub-lines of a cell are walked, both edges included. In a picture of the plot the frame
// covers the data area's outermost rows, and inside the grid a cell's top sub-line is the bottom one of the cell
// above; the surface pass alone, on a bitmap of its own, shows the top sub-line of a single cell on row 0.
TEST(ContourRender, IsoDotsWalkEveryHorizontalSubLineTheTopOneIncluded) {
  TProbePlot plot(80, 20, true);
  plot.Setup(2, 2, 4);
  plot.SetPlotMode(cpmDots);
  plot.SetIsoParams(0, 1, 0.25);
  plot.Z = [](double x, double, Integer, Integer, double& z, Byte&) { z = x / 80; };
  plot.CalculatePivotPoints(false);
  TBitmap bmp;
  testsupport::Clear(bmp, 81, 21, clWhite);
  plot.RenderSurface(&bmp, 0, 0);
  std::set<std::pair<Integer, Integer>> expected, found;
  for (const Integer row : {0, 4, 8, 12, 16, 20})
    for (const Integer x : {20, 40, 60}) expected.insert({x, row});
  for (Integer y = 0; y <= 20; ++y)
    for (Integer x = 0; x <= 80; ++x)
      if (PixelAt(bmp, x, y) != clWhite) found.insert({x, y});
  EXPECT_EQ(found, expected);
}

TEST(ContourRender, MaskInvertsCoversOrLeavesTheSurface) {
  TProbePlot plot(80, 20, true);
  plot.Setup(3, 3, 0);
  plot.Z = [](double, double, Integer px, Integer py, double& z, Byte& m) {
    z = 0.5;
    if (px == 2 && py == 2) m = 255;
    if (px == 3 && py == 1) m = 7;
  };
  plot.StartPainting();
  const TColor surface = plot.ColorOf(0.5);
  const TBitmap& bmp = plot.DataBitmap();
  EXPECT_EQ(PixelAt(bmp, 30, 10), surface ^ 0xFFFFFF);  // pivot (2, 2) spans columns 20..60, rows 5..15
  EXPECT_EQ(PixelAt(bmp, 70, 18), TColor{0x808000});    // pivot (3, 1): teal, cut at the edges
  EXPECT_EQ(PixelAt(bmp, 10, 3), surface);
  EXPECT_EQ(PixelAt(bmp, 10, 18), surface);
}

TEST(ContourRender, CellsUnderOpaqueMasksAreSkippedAndCovered) {
  TProbePlot plot(80, 20, true);
  plot.Setup(3, 3, 0);
  plot.FillMask(5);
  plot.Z = [](double, double, Integer, Integer, double& z, Byte&) { z = 0.5; };
  plot.StartPainting();
  EXPECT_EQ(plot.Calls.size(), 9u);
  int others = 0;
  for (Integer y = 1; y < 20; ++y)
    for (Integer x = 1; x < 80; ++x) others += PixelAt(plot.DataBitmap(), x, y) != TColor{0x800000};
  EXPECT_EQ(others, 0);

  // Under masks 255 the cells are drawn and then inverted.
  TProbePlot inverted(80, 20, true);
  inverted.Setup(3, 3, 0);
  inverted.FillMask(255);
  inverted.Z = plot.Z;
  inverted.StartPainting();
  const TColor surface = inverted.ColorOf(0.5) ^ 0xFFFFFF;
  others = 0;
  for (Integer y = 1; y < 20; ++y)
    for (Integer x = 1; x < 80; ++x) others += PixelAt(inverted.DataBitmap(), x, y) != surface;
  EXPECT_EQ(others, 0);
}

TEST(ContourRender, FlatModeDrawsOneRectanglePerPivotCutAtTheEdges) {
  TProbePlot plot(80, 20, true);
  plot.Setup(3, 3, 40);
  plot.SetIsoParams(0, 40, 1);
  plot.SetPlotMode(cpmColorSurfNoIp);
  plot.Z = [](double, double, Integer px, Integer py, double& z, Byte&) { z = px * 10 + py; };
  plot.StartPainting();
  struct {
    Integer x, y;
    TColor Entry;
  } const cases[] = {{10, 18, 11}, {19, 16, 11}, {19, 15, 12}, {20, 18, 21}, {40, 18, 21}, {40, 10, 22}, {70, 2, 33}, {79, 1, 33}};
  for (const auto& c : cases) EXPECT_EQ(PixelAt(plot.DataBitmap(), c.x, c.y), c.Entry) << c.x << "," << c.y;
}

// A 250 x 3 grid reports every second column in each pass: 125 values of the pivot calculation, 124 of the
// surface (its cells end one column early) and 125 of the mask pass, which reports whether a pivot is masked or
// not.
TEST(ContourRender, ProgressRunsThroughTheMaskPassWithOrWithoutAMask) {
  for (const bool masked : {false, true}) {
    TProbePlot plot(250, 20, true);
    plot.Setup(250, 3, 0);
    plot.Z = [masked](double, double, Integer px, Integer, double& z, Byte& m) {
      z = 0.5;
      if (masked && px == 7) m = 3;
    };
    std::vector<std::int32_t> percents;
    plot.OnProgress = [&](TObject*, std::int32_t Percent) { percents.push_back(Percent); };
    plot.StartPainting();
    ASSERT_EQ(percents.size(), 374u) << masked;
    for (Integer pivx = 2, i = 249; pivx <= 250; pivx += 2, ++i)
      EXPECT_EQ(percents[static_cast<std::size_t>(i)], 85 + std::lround(pivx * 15.0 / 250)) << masked << " " << pivx;
    EXPECT_EQ(percents.back(), 100) << masked;
  }
}

TEST(ContourRender, SmallOrShiftedBitmapsAreWrittenOnlyInside) {
  TProbePlot plot(80, 20, true);
  plot.Setup(5, 5, 0);
  plot.Z = [](double x, double, Integer, Integer, double& z, Byte& m) {
    z = x / 40 - 1;
    m = x > 50 ? 255 : 0;
  };
  for (const auto& [w, h, ox, oy] : {std::tuple{7, 1, 0, 0}, std::tuple{10, 10, -40, -5}, std::tuple{5, 5, 200, 3}}) {
    TBitmap bmp;
    testsupport::Clear(bmp, w, h);
    plot.DrawPlot();  // invalid again, painting is off
    plot.RenderData(&bmp, ox, oy, false, false);
    EXPECT_FALSE(plot.InvalidDataBmp());
  }
  plot.SetChartFrameColor(clWhite);
  TBitmap row;
  testsupport::Clear(row, 7, 1);
  plot.DrawPlot();
  plot.RenderData(&row, 0, 0, false, false);
  EXPECT_EQ(testsupport::CountPixels(row, clWhite), 7);  // one row: no scan-line base, no direct writes; the frame in white
}

}  // namespace
