// The value-to-pixel map shared by the scale, the chart's layers and the contour plot: its rounding, and the
// chart's rules where they differ from the scale's, shown on a chart layer and its own helper axis, whose pixel
// ends agree.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "suite/visual/scale/axis_map.h"
#include "tests/visual/dodari_support.h"

namespace {

TEST(AxisMap, PixelsRoundHalvesToEvenAreLimitedAndANaNGivesZero) {
  const struct {
    double v;
    Integer pixel;
  } cases[] = {
      {0.5, 0},          {1.5, 2},          {-0.5, 0},           {-2.5, -2},          {2.4999, 2},
      {1e300, 2147483647}, {-1e300, -2147483647}, {-2147483647.6, -2147483647},
      {std::numeric_limits<double>::infinity(), 2147483647}, {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(detail::RoundToPixel(c.v), c.pixel) << c.v;
  TAxisMap log;
  log.Logarithmic = true;
  log.LogFloorPixel = 7;
  EXPECT_EQ(log.ToPixel(1e-100), 7);
  EXPECT_EQ(log.ToPixel(-3), 7);
  EXPECT_EQ(log.ToPixel(1), 0);
}

// The default chart, 280 x 200 with margins 50, 20, 20, 40: layer 1's X axis runs from pixel 50 to 260, its Y
// axis from 160 up to 20, and so do its helper axes.
TEST(AxisMap, ChartLayerMapsByItsOwnRulesWhereTheScaleDiffers) {
  TProbeChart c(nullptr);
  Integer px = 0, py = 0;
  // The offset from both ends: a value on a half pixel rounds up to 52 where the scale's offset from its first end
  // gives 51.49999999999997 and 51.
  c.SetRange(1, -0.7, 0, 0.35, 1);
  const double half = -0.7 + (0.35 - -0.7) * 3 / 420;
  c.R2MLayer(1, half, 0, px, py);
  EXPECT_EQ(px, 52);
  EXPECT_EQ(c.HelperX(1)->ConvertToPixelCoords(half), 51);

  // A range too wide for doubles: the chart maps it to the middle of the control, the scale to its low end.
  c.SetRange(1, -1e308, 0, 1e308, 1);
  c.R2MLayer(1, 5, 0, px, py);
  EXPECT_EQ(px, 140);
  EXPECT_EQ(c.HelperX(1)->ConvertToPixelCoords(5), 50);

  // On a logarithmic Y axis a value at the log floor lands on the bottom edge of the chart (top when reversed),
  // on the scale at 0 (the control's width when reversed).
  c.SetRange(1, 0, 1, 1, 100);
  c.ScalePropsY(1)->SetLogarithmic(true);
  c.R2MLayer(1, 0, 0, px, py);
  EXPECT_EQ(py, 200);
  EXPECT_EQ(c.HelperY(1)->ConvertToPixelCoords(0), 0);
  c.SetRange(1, 0, 100, 1, 1);
  c.R2MLayer(1, 0, 0, px, py);
  EXPECT_EQ(py, 0);
  EXPECT_EQ(c.HelperY(1)->ConvertToPixelCoords(0), 280);

  // Without room along Y the chart puts every value at half the height, the scale at half the width.
  c.ScalePropsY(1)->SetLogarithmic(false);
  c.SetMarginTop(150);
  c.SetMarginBottom(60);
  c.R2MLayer(1, 0, 42, px, py);
  EXPECT_EQ(py, 100);
  EXPECT_EQ(c.HelperY(1)->ConvertToPixelCoords(42), 140);
}

}  // namespace
