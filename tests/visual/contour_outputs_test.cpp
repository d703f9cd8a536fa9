// The contour plot's outputs: a bitmap copy renders the pivots anew into the copy, the screen keeps its data
// bitmap and a plain repaint afterwards asks nothing.

#include <gtest/gtest.h>

#include "tests/support/pixels.h"
#include "tests/visual/contour_support.h"

namespace {

using testsupport::PixelAt;

TEST(ContourOutputs, BitmapCopyAsksEveryPivotAgainAndARepaintAfterItNone) {
  TProbePlot plot(80, 40, true);
  plot.Setup(5, 4, 0);
  double level = 0.25;
  plot.Z = [&](double, double, Integer, Integer, double& z, Byte&) { z = level; };
  plot.StartPainting();
  const TColor onScreen = plot.ColorOf(0.25);
  ASSERT_EQ(PixelAt(plot.DataBitmap(), 40, 20), onScreen);

  const struct {
    const char* Name;
    std::function<void(TBitmap&)> Copy;
  } outputs[] = {
      {"whole control", [&](TBitmap& b) { plot.CopyToBitmap(&b, false); }},
      {"data area", [&](TBitmap& b) { plot.CopyToBitmapDAOnly(&b, false, true); }},
  };
  for (const auto& o : outputs) {
    SCOPED_TRACE(o.Name);
    level = 0.75;
    plot.Calls.clear();
    TBitmap copy;
    o.Copy(copy);
    EXPECT_EQ(plot.Calls.size(), 20u);
    EXPECT_FALSE(plot.InvalidDataBmp());
    EXPECT_FALSE(plot.SuppressPaint());
    // The copy shows the new values, the screen's data bitmap the last screen rendering.
    const Integer ox = copy.Width() == plot.DataBitmap().Width() ? 0 : plot.MarginLeft();
    EXPECT_EQ(PixelAt(copy, ox + 40, 20), plot.ColorOf(0.75));
    EXPECT_EQ(PixelAt(plot.DataBitmap(), 40, 20), onScreen);

    plot.Calls.clear();
    plot.Paint();
    EXPECT_TRUE(plot.Calls.empty());
    level = 0.25;
  }
}

TEST(ContourOutputs, VectorOutputsLeaveTheDataToBeRenderedAgain) {
  TProbePlot plot(80, 40, true);
  plot.Setup(3, 3, 0);
  plot.StartPainting();
  plot.Calls.clear();
  plot.CopyToClipBoardWMF(false);
  EXPECT_TRUE(plot.Calls.empty());
  EXPECT_TRUE(plot.InvalidDataBmp());
  plot.Paint();
  EXPECT_EQ(plot.Calls.size(), 9u);
}

}  // namespace
