// The contour surface drawn from a plain view on a bitmap with no plot, and the plot's cached surface kept fresh
// when the chart's own writers change what it shows.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "suite/visual/dodari/contour_surface.h"
#include "tests/support/pixels.h"
#include "tests/visual/contour_support.h"

namespace {

using testsupport::PixelAt;

// A 3 x 2 grid over x 0..40 and y 0..20 of a data area whose corner is control pixel (10, 5): x maps to the
// control pixel 10 + x, y to 25 - y, so on a bitmap whose origin is the corner the world point (x, y) lies at
// (x, 20 - y). Pivot (ix, iy) holds ix + 3 (iy - 1), whose IsoColors entry (iso range 0..6, six entries) is the
// colour of that number; pivot (1, 1) is masked with MaskPalette entry 7 (red) and pivot (3, 2) inverted.
TEST(ContourSurfaceRenderer, DrawsTheCellsAndTheMaskOfAHandMadeViewOnABitmap) {
  TMatrix pivots(nullptr);
  TByteMatrix masks(nullptr);
  pivots.Resize(3, 2);
  masks.Resize(3, 2);
  masks.Fill(0);
  for (Integer ix = 1; ix <= 3; ++ix)
    for (Integer iy = 1; iy <= 2; ++iy) pivots.SetVal(ix, iy, ix + 3 * (iy - 1));
  masks.SetByte(1, 1, 7);
  masks.SetByte(3, 2, 255);
  TColorArray iso(nullptr), palette(nullptr);
  iso.SetSize(6);
  for (Integer i = 1; i <= 6; ++i) iso.SetColorElem(i, static_cast<TColor>(0x101010 * i));
  palette.SetSize(255);
  palette.SetColorElem(7, clRed);

  detail::TContourSurfaceView v;
  v.Pivots = &pivots;
  v.Masks = &masks;
  v.NumPivotsX = 3;
  v.NumPivotsY = 2;
  v.Mode = cpmColorSurfNoIp;
  v.IsoLow = 0;
  v.IsoHigh = 6;
  v.IsoColors = &iso;
  v.MaskPalette = &palette;
  v.Layer.MapX = TAxisMap{1, 10};  // pixel = K * x + D
  v.Layer.MapY = TAxisMap{-1, 25};
  v.Layer.LowX = 0;
  v.Layer.HighX = 40;
  v.Layer.LowY = 0;
  v.Layer.HighY = 20;
  v.Area.Left = 10;
  v.Area.Top = 5;
  v.Area.Right = 50;
  v.Area.Bottom = 25;

  // The bitmap's pixel (3, 2) is the data area's corner.
  TBitmap bmp;
  testsupport::Clear(bmp, 44, 23, clWhite);
  detail::TContourScratch scratch;
  std::vector<Integer> percents;
  detail::RenderContourSurface(v, &bmp, 3, 2, scratch, [&](Integer Percent) { percents.push_back(Percent); });
  // Each pivot is a flat rectangle of the cell size round it, clipped to the bitmap; the later pivot wins the
  // shared row and column.
  struct Probe {
    Integer x, y;
    TColor expected;
  } const probes[] = {
      {3 + 5, 2 + 15, clRed},                     // pivot (1, 1), covered by its mask colour
      {3 + 20, 2 + 15, 0x202020},                 // pivot (2, 1)
      {3 + 35, 2 + 15, 0x303030},                 // pivot (3, 1)
      {3 + 5, 2 + 5, 0x404040},                   // pivot (1, 2)
      {3 + 20, 2 + 5, 0x505050},                  // pivot (2, 2)
      {3 + 35, 2 + 5, 0x606060 ^ 0xFFFFFF},       // pivot (3, 2), inverted
      {3 + 9, 2 + 5, 0x404040},                   // the last column of pivot 1 alone
      {3 + 10, 2 + 5, 0x505050},                  // the shared column goes to pivot 2
      {3 + 20, 2 + 10, 0x505050},                 // the shared row goes to row 2
      {3 + 20, 2 + 11, 0x202020},                 // the first row of row 1 alone
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    EXPECT_EQ(PixelAt(bmp, p.x, p.y), p.expected);
  }
  // The cell pass reports 70..85, the mask pass 85..100, once per pivot column.
  EXPECT_EQ(percents, (std::vector<Integer>{75, 80, 85, 90, 95, 100}));
}

// The chart's own writers, reached through a TCustomDOdari&, change what the surface shows: the plot renders it
// anew, and its picture is that of a plot on which the same change was followed by DrawPlot.
TEST(ContourSurfaceCache, TheChartsWritersThroughTheBaseShowTheNewSurface) {
  struct Case {
    const char* name;
    std::function<void(TCustomDOdari&)> act;
  } const cases[] = {
      {"MarginLeft", [](TCustomDOdari& c) { c.SetMarginLeft(30); }},
      {"MarginRight", [](TCustomDOdari& c) { c.SetMarginRight(30); }},
      {"MarginTop", [](TCustomDOdari& c) { c.SetMarginTop(30); }},
      {"MarginBottom", [](TCustomDOdari& c) { c.SetMarginBottom(40); }},
      {"ShadowWidth", [](TCustomDOdari& c) { c.SetShadowWidth(6); }},
      {"SetStdLayout", [](TCustomDOdari& c) { c.SetStdLayout(rcl_X2Both_Y2Both); }},
      {"ChartColor", [](TCustomDOdari& c) { c.SetChartColor(0x123456); }},
      {"AddTextLabel", [](TCustomDOdari& c) { c.AddTextLabel(20, 20, clBlue, "label", 0); }},
      {"SetTextLabel", [](TCustomDOdari& c) { c.SetTextLabel(2, 60, 40, clBlue, "label", 0); }},
      {"a label's caption", [](TCustomDOdari& c) { c.TextLabels(1)->SetCaption("changed"); }},
      {"HideAllTextLabels", [](TCustomDOdari& c) { c.HideAllTextLabels(); }},
      {"ClearAllTextLabels", [](TCustomDOdari& c) { c.ClearAllTextLabels(); }},
      {"an axis setting's range", [](TCustomDOdari& c) { c.ScaleX()->SetRangeHigh(150); }},
      {"an axis setting's logarithmic switch", [](TCustomDOdari& c) { c.ScaleY()->SetLogarithmic(true); }},
      {"SetRange of all layers", [](TCustomDOdari& c) { c.SetRange(0, 10, 20, 200, 100); }},
  };
  auto plot = [](TProbePlot& p) {
    p.Setup(12, 8, 0);
    p.ScaleY()->SetRangeLow(1);  // a range that a logarithmic axis takes
    p.Z = [](double x, double y, Integer, Integer, double& z, Byte&) { z = (x - y) / 100; };
    p.AddTextLabel(40, 40, clRed, "first", 0);
    p.StartPainting();
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TProbePlot shown(280, 200, false), reference(280, 200, false);
    plot(shown);
    plot(reference);
    ASSERT_FALSE(shown.InvalidDataBmp());
    shown.Calls.clear();
    k.act(shown);
    EXPECT_FALSE(shown.Calls.empty()) << "the surface was rendered anew";
    k.act(reference);
    reference.DrawPlot();
    const TBitmap& a = shown.DataBitmap();
    const TBitmap& b = reference.DataBitmap();
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    EXPECT_TRUE(testsupport::Empty(testsupport::DifferingBounds(a, b, Rect(0, 0, a.Width(), a.Height()))));
  }
}

}  // namespace
