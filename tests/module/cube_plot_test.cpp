// The plot helpers for the cube: the plot's size by the cube's aspect, its range from the cube's calibrated
// corners, its pivot grid from the shown index range.

#include <gtest/gtest.h>

#include "tests/module/cube_globals_fixture.h"

namespace {

using CubePlotTest = CubeGlobalsTest;

TContourPlot& BarePlot(TContourPlot& plot) {
  plot.SetMarginLeft(0);
  plot.SetMarginRight(0);
  plot.SetMarginTop(0);
  plot.SetMarginBottom(0);
  return plot;
}

TEST_F(CubePlotTest, FitsThePlotToTheCubesShapeOrFillsTheParent) {
  const struct {
    const char* Name;
    Integer Cols, Rows;
    bool Keep;
    Integer Right, Bottom;
    TAlign Align;
    Integer Width, Height;
  } cases[] = {
      {"wide cube", 100, 50, true, 0, 0, alTop, 400, 200},
      {"tall cube", 50, 100, true, 0, 0, alLeft, 200, 400},
      {"aspect not kept", 100, 50, false, 0, 0, alClient, 400, 400},
      // Right margin 10, bottom 30: height (400 - 10) x 0.5 + 30; width (400 - 30) / 2 + 10.
      {"margins", 100, 50, true, 10, 30, alTop, 400, 225},
      {"margins, tall", 50, 100, true, 10, 30, alLeft, 195, 400},
      // (400 - 1) x 0.5 + 1 = 200.5, rounded to even.
      {"half a pixel", 100, 50, true, 1, 1, alTop, 400, 200},
      // (400 - 10) x 37 / 39 + 30 = 400: the full width needs exactly the height there is, and the plot stays on top.
      {"height needed equals the height", 39, 37, true, 10, 30, alTop, 400, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeCube(c.Cols, c.Rows, 1);
    KeepCubeAspect = c.Keep;
    TContourPlot plot(nullptr);
    BarePlot(plot);
    plot.SetMarginRight(c.Right);
    plot.SetMarginBottom(c.Bottom);
    FitPlotToCubeAspect(plot, 400, 400);
    EXPECT_EQ(plot.Align(), c.Align);
    EXPECT_EQ(plot.Width(), c.Width);
    EXPECT_EQ(plot.Height(), c.Height);
  }
}

TEST_F(CubePlotTest, FittingAndAdjustingPivotsKeepThePlotsPaintSuppression) {
  MakeCube(30, 20, 1);
  for (const bool before : {true, false}) {
    TContourPlot plot(nullptr);
    plot.SetSuppressPaint(before);
    FitPlotToCubeAspect(plot, 300, 300);
    EXPECT_EQ(plot.SuppressPaint(), before);
    AdjustPivotsToRange(Meta, plot);
    EXPECT_EQ(plot.SuppressPaint(), before);
  }
}

TEST_F(CubePlotTest, WorldRangeRunsFromTheFirstToTheLastColumnAndRowExchangedWhenReversed) {
  const struct {
    const char* Name;
    Integer Cols, Rows;
    bool RevX, RevY;
    double xLo, yLo, xHi, yHi;
  } cases[] = {
      {"plain", 4, 3, false, false, 12, 1, 18, 3},
      {"reversed X", 4, 3, true, false, 18, 1, 12, 3},
      {"reversed Y", 4, 3, false, true, 12, 3, 18, 1},
      // One column: half a step of the other axis (1) to either side.
      {"one column", 1, 3, false, false, 11.5, 1, 12.5, 3},
      // One row: half the column step (2) to either side.
      {"one row", 4, 1, false, false, 12, 0, 18, 2},
      {"one pixel", 1, 1, false, true, 11.5, 1.5, 12.5, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeCube(c.Cols, c.Rows, 1);
    CalibrateX(10, 2);
    Meta.ReverseFlag[dimX]->SetBit(1, c.RevX);
    Meta.ReverseFlag[dimY]->SetBit(1, c.RevY);
    double xLo = 0, yLo = 0, xHi = 0, yHi = 0;
    GetCubeWorldRange(Meta, xLo, yLo, xHi, yHi);
    EXPECT_DOUBLE_EQ(xLo, c.xLo);
    EXPECT_DOUBLE_EQ(yLo, c.yLo);
    EXPECT_DOUBLE_EQ(xHi, c.xHi);
    EXPECT_DOUBLE_EQ(yHi, c.yHi);
  }
}

TEST_F(CubePlotTest, PlotRangeIsTheCubesWithHalfAPixelStepAsMinimumEvenForOneColumn) {
  MakeCube(4, 3, 1);
  CalibrateX(10, 2);
  TContourPlot plot(nullptr);
  SetPlotRangeToCube(Meta, plot);
  EXPECT_DOUBLE_EQ(plot.ScaleX()->MinRange(), 1);
  EXPECT_DOUBLE_EQ(plot.ScaleY()->MinRange(), 0.5);
  EXPECT_DOUBLE_EQ(plot.ScaleX()->RangeLow(), 12);
  EXPECT_DOUBLE_EQ(plot.ScaleX()->RangeHigh(), 18);
  EXPECT_DOUBLE_EQ(plot.ScaleY()->RangeLow(), 1);
  EXPECT_DOUBLE_EQ(plot.ScaleY()->RangeHigh(), 3);

  // A one-column cube after a cube of wide steps: the minimum range left from before must not keep the
  // single column's range out.
  plot.ScaleX()->SetMinRange(50);
  MakeCube(1, 3, 1);
  SetPlotRangeToCube(Meta, plot);
  EXPECT_DOUBLE_EQ(plot.ScaleX()->MinRange(), 0.5);
  EXPECT_DOUBLE_EQ(plot.ScaleX()->RangeLow(), 0.5);
  EXPECT_DOUBLE_EQ(plot.ScaleX()->RangeHigh(), 1.5);
}

TEST_F(CubePlotTest, PivotGridFollowsTheShownIndexRangeByPlotMode) {
  const struct {
    const char* Name;
    Integer Cols, Rows;
    double xHi, yHi;  // the shown range is 1..xHi x 1..yHi
    TContourPlotMode Mode;
    Integer PivX, PivY;
  } cases[] = {
      {"5 x 5 shown, surface", 30, 30, 5, 5, cpmColorSurface, 20, 20},
      {"5 x 5 shown, flat cells", 30, 30, 5, 5, cpmColorSurfNoIp, 5, 5},
      {"whole cube, surface", 50, 40, 50, 40, cpmColorSurface, 50, 40},
      {"more shown than the cube has, surface", 30, 25, 60, 90, cpmColorSurface, 30, 25},
      {"more shown than the cube has, flat cells", 30, 25, 60, 90, cpmColorSurfNoIp, 60, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeCube(c.Cols, c.Rows, 1);
    TContourPlot plot(nullptr);
    plot.SetPlotMode(c.Mode);
    plot.SetRange(1, 1, c.xHi, c.yHi);
    AdjustPivotsToRange(Meta, plot);
    EXPECT_EQ(plot.NumPivotsX(), c.PivX);
    EXPECT_EQ(plot.NumPivotsY(), c.PivY);
  }
  for (const TContourPlotMode mode : {cpmDots, cpmMonoDots}) {
    TContourPlot plot(nullptr);
    BarePlot(plot).SetBounds(0, 0, 400, 400);
    plot.SetPlotMode(mode);
    plot.SetNumPivotsX(7);
    AdjustPivotsToRange(Meta, plot);
    EXPECT_EQ(plot.NumPivotsX(), 201);
    EXPECT_EQ(plot.NumPivotsY(), 201);
  }
}

TEST_F(CubePlotTest, NoCubeIsAClearError) {
  TContourPlot plot(nullptr);
  DataCube = nullptr;
  double a = 0, b = 0, c = 0, d = 0;
  EXPECT_THROW(GetCubeWorldRange(Meta, a, b, c, d), EQuarnelo);
  EXPECT_THROW(FitPlotToCubeAspect(plot, 100, 100), EQuarnelo);
  EXPECT_TRUE(plot.SuppressPaint());
}

}  // namespace
