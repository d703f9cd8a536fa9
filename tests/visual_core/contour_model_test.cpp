// The contour plot's model: defaults, the pivot calculation and its contract, the grid writers, the iso range
// and the attached colour scale.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "suite/visual/KRD_ColorScale.h"
#include "tests/visual/contour_support.h"

namespace {

TEST(ContourModel, DefaultsAfterCreation) {
  TContourPlot plot(nullptr);
  EXPECT_EQ(plot.PlotMode(), cpmColorSurface);
  EXPECT_EQ(plot.IsoLow(), -1.0);
  EXPECT_EQ(plot.IsoHigh(), 1.0);
  EXPECT_EQ(plot.IsoDist(), 0.1);
  // One pivot per 5 pixels of the data area.
  EXPECT_EQ(plot.NumPivotsX(), (plot.Width() - plot.MarginLeft() - plot.MarginRight()) / 5);
  EXPECT_EQ(plot.NumPivotsY(), (plot.Height() - plot.MarginTop() - plot.MarginBottom()) / 5);
  EXPECT_TRUE(plot.InvalidDataBmp());
  EXPECT_TRUE(plot.SuppressPaint());
  EXPECT_TRUE(plot.Enabled());
  EXPECT_EQ(plot.ScaleX()->RangeLow(), -5.2);
  EXPECT_EQ(plot.ScaleY()->RangeHigh(), 5.2);
  EXPECT_FALSE(plot.ScalePropsX(2)->Visible());
  EXPECT_EQ(plot.IsoColors->Size(), 1000);
  EXPECT_EQ(plot.MaskPalette->Size(), 255);
  // Entries 1..16: the 16 standard colours, black to white.
  const TColor standard[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                               0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  for (Integer i = 1; i <= 16; ++i) EXPECT_EQ(plot.MaskPalette->ColorElem(i), standard[i - 1]) << i;
  EXPECT_EQ(plot.MaskPalette->ColorElem(255), TColor{0xFFFFFF});
}

TEST(ContourModel, WithoutHandlerOrDisabledEveryPivotIsZeroAndTheMaskStays) {
  for (const bool disabled : {false, true}) {
    TProbePlot plot(280, 200, false);
    plot.SetNumPivotsX(3);
    plot.SetNumPivotsY(2);
    if (disabled)
      plot.SetEnabled(false);
    else
      plot.OnEstimateZVal = nullptr;
    plot.SetMask(2, 1, 9);
    plot.CalculatePivotPoints(false);
    EXPECT_TRUE(plot.Calls.empty());
    EXPECT_EQ(plot.MaxPivot(), 0);
    EXPECT_EQ(plot.MinPivot(), 0);
    EXPECT_EQ(plot.Mask(2, 1), 9);
    EXPECT_EQ(plot.Mask(1, 1), 0);
  }
}

TEST(ContourModel, HandlerIsAskedColumnByColumnAtTheGridPoints) {
  TProbePlot plot(280, 200, false);
  plot.SetRange(0, 10, 2, 4);  // X 0..2, Y 10..4: a reversed Y axis
  plot.SetNumPivotsX(3);
  plot.SetNumPivotsY(2);
  plot.Z = [](double x, double y, Integer, Integer, double& z, Byte&) { z = x * 100 + y; };
  plot.CalculatePivotPoints(false);
  ASSERT_EQ(plot.Calls.size(), 6u);
  const double expected[6][4] = {{1, 1, 0, 10}, {1, 2, 0, 4}, {2, 1, 1, 10}, {2, 2, 1, 4}, {3, 1, 2, 10},
                                 {3, 2, 2, 4}};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(plot.Calls[i].pivx, expected[i][0]) << i;
    EXPECT_EQ(plot.Calls[i].pivy, expected[i][1]) << i;
    EXPECT_EQ(plot.Calls[i].x, expected[i][2]) << i;
    EXPECT_EQ(plot.Calls[i].y, expected[i][3]) << i;
  }
  EXPECT_EQ(plot.PivotMat(3, 2), 204);
  EXPECT_EQ(plot.PivotMat(4, 1), 0);
  EXPECT_EQ(plot.MaxPivot(), 210);
  EXPECT_EQ(plot.MinPivot(), 4);
  EXPECT_EQ(plot.PercentilePivots(0), 4);
}

TEST(ContourModel, MaskSetByTheHandlerIsItsPresetNextTime) {
  TProbePlot plot(280, 200, false);
  plot.SetNumPivotsX(2);
  plot.SetNumPivotsY(2);
  std::vector<Byte> seen;
  plot.Z = [&](double, double, Integer px, Integer py, double&, Byte& m) {
    seen.push_back(m);
    if (px == 2 && py == 1) m = 255;
  };
  plot.CalculatePivotPoints(false);
  plot.CalculatePivotPoints(false);
  EXPECT_EQ(seen, (std::vector<Byte>{0, 0, 0, 0, 0, 0, 255, 0}));
  EXPECT_EQ(plot.Mask(2, 1), 255);
  EXPECT_EQ(plot.Mask(0, 1), 0);
  plot.SetMask(3, 1, 5);  // outside: ignored
  plot.FillMask(4);
  EXPECT_EQ(plot.Mask(2, 2), 4);
}

TEST(ContourModel, PivotCountWritersClampAndAlwaysClear) {
  struct {
    Integer Written, X;
  } const cases[] = {{1, 2}, {-7, 2}, {2, 2}, {5000, 1000}, {37, 37}};
  for (const auto& c : cases) {
    TProbePlot plot(280, 200, false);
    plot.SetNumPivotsX(c.Written);
    plot.SetNumPivotsY(c.Written);
    EXPECT_EQ(plot.NumPivotsX(), c.X) << c.Written;
    EXPECT_EQ(plot.NumPivotsY(), c.X) << c.Written;
  }
  TProbePlot plot(280, 200, false);
  plot.SetNumPivotsX(3);
  plot.SetNumPivotsY(3);
  plot.Z = [](double, double, Integer, Integer, double& z, Byte& m) {
    z = 1;
    m = 3;
  };
  plot.CalculatePivotPoints(false);
  plot.SetNumPivotsX(3);
  EXPECT_EQ(plot.PivotMat(2, 2), 0);
  EXPECT_EQ(plot.Mask(2, 2), 0);
  EXPECT_TRUE(plot.InvalidDataBmp());
}

TEST(ContourModel, PivotResolutionFollowsTheDataArea) {
  struct {
    Integer W, H, Written, X, Y, ReadBack;
  } const cases[] = {
      {400, 200, 5000, 1001, 501, 5005},  // not clamped to 1000
      {400, 200, 3, 3, 2, 15},            // taken as 10
      {200, 200, 308, 62, 63, 315},       // Round(61.6) + 1 on the shorter side
      {300, 300, 305, 62, 62, 310},
      {100, 400, 50, 3, 11, 55},          // the taller side gets v div 5 + 1; Round(2.5) = 2
      {1000, 100, 10, 3, 2, 15},          // the shorter side's share rounds to 0: at least 2
  };
  for (const auto& c : cases) {
    TProbePlot plot(280, 200, false);
    plot.SetBounds(0, 0, c.W + plot.MarginLeft() + plot.MarginRight(), c.H + plot.MarginTop() + plot.MarginBottom());
    plot.SetPivotResolution(c.Written);
    EXPECT_EQ(plot.NumPivotsX(), c.X) << c.W << " " << c.Written;
    EXPECT_EQ(plot.NumPivotsY(), c.Y) << c.W << " " << c.Written;
    EXPECT_EQ(plot.PivotResolution(), c.ReadBack) << c.W << " " << c.Written;
  }
  // A shadow rim is room between the margins: a 300 x 200 room with a rim of 32 pixels gets the rows of 300 x 200
  // (Round(60 x 200 / 300) + 1), not those of the 268 x 168 pixels inside the rim (Round(60 x 168 / 268) + 1 = 39).
  {
    TProbePlot shaded(280, 200, false);
    shaded.SetBounds(0, 0, 300 + shaded.MarginLeft() + shaded.MarginRight(),
                     200 + shaded.MarginTop() + shaded.MarginBottom());
    shaded.SetShadowWidth(32);
    shaded.SetPivotResolution(300);
    EXPECT_EQ(shaded.NumPivotsX(), 61);
    EXPECT_EQ(shaded.NumPivotsY(), 41);
  }
  // A data area without width: no division by it, the minimum on that side.
  TProbePlot plot(280, 200, false);
  plot.SetMarginLeft(400);
  plot.SetPivotResolution(100);
  EXPECT_EQ(plot.NumPivotsX(), 2);
  EXPECT_EQ(plot.NumPivotsY(), 21);
}

TEST(ContourModel, IsoRangeEndsPushEachOther) {
  struct {
    const char* Name;
    std::function<void(TContourPlot&)> Act;
    double Low, High, Dist;
  } const cases[] = {
      {"IsoLow above", [](TContourPlot& p) { p.SetIsoLow(2); }, 2, 3, 0.1},
      {"IsoLow equal", [](TContourPlot& p) { p.SetIsoLow(1); }, 1, 2, 0.1},
      {"IsoHigh below", [](TContourPlot& p) { p.SetIsoHigh(-3); }, -4, -3, 0.1},
      {"IsoHigh inside", [](TContourPlot& p) { p.SetIsoHigh(0.5); }, -1, 0.5, 0.1},
      {"params", [](TContourPlot& p) { p.SetIsoParams(0, 10, 2); }, 0, 10, 2},
      {"params equal", [](TContourPlot& p) { p.SetIsoParams(5, 5, 0.1); }, 4, 5, 0.1},
      {"params reversed", [](TContourPlot& p) { p.SetIsoParams(5, 1, 0.5); }, 0, 1, 0.5},
  };
  for (const auto& c : cases) {
    TContourPlot plot(nullptr);
    c.Act(plot);
    EXPECT_EQ(plot.IsoLow(), c.Low) << c.Name;
    EXPECT_EQ(plot.IsoHigh(), c.High) << c.Name;
    EXPECT_EQ(plot.IsoDist(), c.Dist) << c.Name;
  }
}

TEST(ContourModel, OnePrecalculationServesOneRendering) {
  TProbePlot plot(280, 200, false);
  plot.SetNumPivotsX(4);
  plot.SetNumPivotsY(3);
  plot.StartPainting();
  plot.Calls.clear();
  plot.CalculatePivotPoints(true);
  EXPECT_EQ(plot.Calls.size(), 12u);
  plot.DrawPlot();
  EXPECT_EQ(plot.Calls.size(), 12u);
  EXPECT_FALSE(plot.InvalidDataBmp());
  plot.DrawPlot();
  EXPECT_EQ(plot.Calls.size(), 24u);

  plot.Z = [](double, double, Integer, Integer, double& z, Byte&) { z = 7; };
  plot.CalculatePivotPoints(false);
  plot.ClearPivotPoints(true);
  EXPECT_EQ(plot.PivotMat(1, 1), 0);
  EXPECT_EQ(plot.MaxPivot(), 7);
  plot.Calls.clear();
  plot.DrawPlot();
  EXPECT_TRUE(plot.Calls.empty());
}

// An action that runs DrawPlot with Write done from the handler at its first pivot, that is while the surface
// renders.
std::function<void(TProbePlot&)> WhileRendering(std::function<void(TProbePlot&)> Write) {
  return [Write](TProbePlot& p) {
    bool written = false;
    p.Z = [&](double, double, Integer, Integer, double&, Byte&) {
      if (written) return;
      written = true;
      Write(p);
    };
    p.DrawPlot();
    p.Z = nullptr;
  };
}

// Handler calls while an action runs, and at a plain repaint after it (which calls only when the action left the
// cached data invalid). A change written while the surface renders leaves that rendering stale: the repaint it
// asks for, or else the next one, renders again.
TEST(ContourModel, RepaintRules) {
  struct {
    const char* Name;
    std::function<void(TProbePlot&)> Act;
    std::size_t During, After;
  } const cases[] = {
      {"PlotMode", [](TProbePlot& p) { p.SetPlotMode(cpmDots); }, 4, 0},
      {"PlotMode unchanged", [](TProbePlot& p) { p.SetPlotMode(cpmColorSurface); }, 0, 0},
      {"IsoDist", [](TProbePlot& p) { p.SetIsoDist(0.5); }, 4, 0},
      {"ChartColor", [](TProbePlot& p) { p.SetChartColor(0x123456); }, 4, 0},
      {"ChartFrameColor", [](TProbePlot& p) { p.SetChartFrameColor(0x123456); }, 4, 0},
      {"IsoLow", [](TProbePlot& p) { p.SetIsoLow(-2); }, 4, 0},
      {"IsoParams unchanged", [](TProbePlot& p) { p.SetIsoParams(-1, 1, 0.1); }, 0, 0},
      {"NumPivotsX same", [](TProbePlot& p) { p.SetNumPivotsX(2); }, 4, 0},
      {"IsoColors entry", [](TProbePlot& p) { p.IsoColors->SetColorElem(3, 0xFF); }, 4, 0},
      {"text label", [](TProbePlot& p) { p.TextLabels(1)->SetCaption("x"); }, 4, 0},
      {"TextLabels written", [](TProbePlot& p) {
         TTextLabel free;
         free.SetCaption("x");
         p.SetFTextLabel(3, &free);
       }, 4, 0},
      {"AddTextLabel", [](TProbePlot& p) { p.AddTextLabel(0, 0, 0, "a", 0); }, 4, 0},
      {"SuppressPaint off", [](TProbePlot& p) {
         p.SetSuppressPaint(true);
         p.SetSuppressPaint(false);
       }, 4, 0},
      {"SetRange", [](TProbePlot& p) { p.SetRange(0, 0, 3, 3); }, 4, 0},
      {"SetRange of all layers", [](TProbePlot& p) { static_cast<TCustomDOdari&>(p).SetRange(0, 0, 0, 3, 3); }, 4, 0},
      {"an axis setting's range", [](TProbePlot& p) { p.ScaleX()->SetRangeHigh(4); }, 4, 0},
      {"layer 2's range", [](TProbePlot& p) { p.ScalePropsX(2)->SetRangeHigh(4); }, 0, 0},
      {"margin", [](TProbePlot& p) { p.SetMarginLeft(40); }, 4, 0},
      {"resize", [](TProbePlot& p) { p.SetBounds(0, 0, 300, 220); }, 0, 4},
      {"zoom or pan", [](TProbePlot& p) { p.ZoomPan(); }, 0, 4},
      {"SetTextLabel", [](TProbePlot& p) { p.SetTextLabel(2, 1, 1, 0, "b", 0); }, 4, 0},
      {"HideAllTextLabels", [](TProbePlot& p) { p.HideAllTextLabels(); }, 4, 0},
      {"Enabled", [](TProbePlot& p) { p.SetEnabled(false); }, 0, 0},
      {"crosshair", [](TProbePlot& p) { p.CrossHairSetPos(1, 1); }, 0, 0},
      {"Mask", [](TProbePlot& p) { p.SetMask(1, 1, 3); }, 0, 0},
      {"FillMask", [](TProbePlot& p) { p.FillMask(3); }, 0, 0},
      {"ClearPivotPoints", [](TProbePlot& p) { p.ClearPivotPoints(false); }, 0, 0},
      {"CalculatePivotPoints", [](TProbePlot& p) { p.CalculatePivotPoints(false); }, 4, 0},
      {"range while rendering", WhileRendering([](TProbePlot& p) { p.ScaleX()->SetRangeHigh(4); }), 8, 0},
      {"margin while rendering", WhileRendering([](TProbePlot& p) { p.SetMarginLeft(40); }), 8, 0},
      {"SuppressPaint off while rendering", WhileRendering([](TProbePlot& p) {
         p.SetSuppressPaint(true);
         p.SetSuppressPaint(false);
       }), 8, 0},
      {"zoom or pan while rendering", WhileRendering([](TProbePlot& p) { p.ZoomPan(); }), 4, 4},
      {"repaint while rendering", WhileRendering([](TProbePlot& p) { p.Paint(); }), 4, 0},
  };
  for (const auto& c : cases) {
    TProbePlot plot(280, 200, false);
    plot.SetNumPivotsX(2);
    plot.SetNumPivotsY(2);
    plot.StartPainting();
    plot.Calls.clear();
    c.Act(plot);
    EXPECT_EQ(plot.Calls.size(), c.During) << c.Name;
    plot.Calls.clear();
    plot.Paint();
    EXPECT_EQ(plot.Calls.size(), c.After) << c.Name;
  }
}

TEST(ContourModel, OwnersZoomPanAndResizeHandlersRunAfterTheInvalidation) {
  TProbePlot plot(280, 200, false);
  plot.StartPainting();
  std::vector<bool> seen;
  plot.OnZoomPan = [&](TObject*) { seen.push_back(plot.InvalidDataBmp()); };
  plot.OnResize = [&](TObject*) { seen.push_back(plot.InvalidDataBmp()); };
  plot.ZoomPan();
  plot.Paint();
  plot.SetBounds(0, 0, 320, 240);
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST(ContourModel, AssignCopiesThePlotsStateAndRepaints) {
  TProbePlot source(280, 200, false);
  source.SetNumPivotsX(3);
  source.SetNumPivotsY(2);
  source.Z = [](double, double, Integer px, Integer py, double& z, Byte& m) {
    z = px * 10 + py;
    m = static_cast<Byte>(px);
  };
  source.CalculatePivotPoints(false);
  source.SetIsoParams(0, 50, 5);
  source.SetPlotMode(cpmDots);
  TProbePlot copy(280, 200, false);
  copy.Assign(&source);
  EXPECT_TRUE(copy.InvalidDataBmp());
  EXPECT_EQ(copy.NumPivotsX(), 3);
  EXPECT_EQ(copy.PivotMat(3, 2), 32);
  EXPECT_EQ(copy.Mask(3, 1), 3);
  EXPECT_EQ(copy.IsoHigh(), 50);
  EXPECT_EQ(copy.IsoDist(), 5);
  EXPECT_EQ(copy.MaxPivot(), 32);
  EXPECT_EQ(copy.PlotMode(), cpmDots);
  // The source's handler came along and the copy renders with it.
  copy.SetSuppressPaint(false);
  EXPECT_EQ(source.Calls.size(), 12u);
  EXPECT_FALSE(copy.InvalidDataBmp());
}

TEST(ContourModel, AttachedColorScaleFollowsAndDetachesWhenFreed) {
  TContourPlot plot(nullptr);
  auto scale = std::make_unique<TColorScale>(nullptr);
  plot.SetAttachedColorScale(scale.get());
  EXPECT_NE(scale->ScaleRangeLow(), -4);  // nothing synchronised on attaching
  plot.IsoColors->SetSize(3);
  plot.IsoColors->SetColorElem(2, 0x00FF00);
  plot.SetIsoParams(-4, 6, 1);
  EXPECT_EQ(scale->ScaleRangeLow(), -4);
  EXPECT_EQ(scale->ScaleRangeHigh(), 6);
  EXPECT_EQ(scale->ColorArray->ColorElem(2), TColor{0x00FF00});
  scale.reset();
  EXPECT_EQ(plot.AttachedColorScale(), nullptr);
  plot.SetIsoLow(-5);
  EXPECT_EQ(plot.IsoLow(), -5);
}

}  // namespace
