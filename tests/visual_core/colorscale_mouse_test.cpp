#include <gtest/gtest.h>

#include "suite/visual/KRD_ColorScale.h"

namespace {

const TShiftState Left{ssLeft};

// A horizontal bar 260 pixels long (x 16 .. 275), range -10 .. 10: 13 pixels per unit. The colour scale's release
// does not run the inherited handling, so the owner's OnMouseUp is never called: mouseUps stays 0 unless it is run.
struct DragBar : testing::Test {
  TColorScale c{nullptr};
  int zoomPans = 0, mouseUps = 0;
  DragBar() {
    c.SetMarginRight(24);
    c.SetMouseAction(maZoomPanColors);
    c.OnZoomPan = [this](TObject*) { ++zoomPans; };
    c.OnMouseUp = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++mouseUps; };
  }
  void Drag(Integer FromX, Integer FromY, Integer ToX, Integer ToY) {
    c.MouseDown(mbLeft, Left, FromX, FromY);
    c.MouseMove(Left, ToX, ToY);
    c.MouseUp(mbLeft, {}, ToX, ToY);
  }
};

TEST_F(DragBar, PressInTheMiddleMovesBothRangesWithTheMouse) {
  Drag(146, 20, 146 + 26, 20);
  EXPECT_DOUBLE_EQ(c.ScaleRangeLow(), -12);
  EXPECT_DOUBLE_EQ(c.ScaleRangeHigh(), 8);
  EXPECT_DOUBLE_EQ(c.ColorLow(), -12);
  EXPECT_DOUBLE_EQ(c.ColorHigh(), 8);
  EXPECT_EQ(zoomPans, 1);
  EXPECT_EQ(mouseUps, 0) << "the release that ends a colour drag fires OnZoomPan, not the inherited OnMouseUp";
}

TEST_F(DragBar, PressNearAnEndStretchesOnlyThatEnd) {
  Drag(16 + 78, 20, 16 + 78 + 26, 20);  // at 30 %
  EXPECT_DOUBLE_EQ(c.ColorLow(), -12);
  EXPECT_DOUBLE_EQ(c.ColorHigh(), 10);
  c.SetScaleRange(-10, 10);
  Drag(16 + 234, 20, 16 + 234 + 26, 20);  // at 90 %
  EXPECT_DOUBLE_EQ(c.ColorLow(), -10);
  EXPECT_DOUBLE_EQ(c.ColorHigh(), 8);
}

TEST_F(DragBar, OnAVerticalBarAPressNearTheTopStretchesTheHighEnd) {
  c.SetBounds(0, 0, 80, 300);
  c.SetOrientation(csoVertical);
  Drag(30, c.MarginTop() + 5, 30, c.MarginTop() + 45);
  EXPECT_EQ(c.ColorLow(), -10);
  EXPECT_GT(c.ColorHigh(), 10);
  EXPECT_EQ(c.ScaleRangeHigh(), c.ColorHigh());
}

TEST_F(DragBar, OutsideTheColourDragTheMouseUpDoesNothing) {
  c.SetMouseAction(maNone);
  Drag(146, 20, 200, 20);
  EXPECT_EQ(c.ColorLow(), -10);
  EXPECT_EQ(zoomPans, 0);
  EXPECT_EQ(mouseUps, 0) << "outside the colour drag the release does nothing at all, the inherited OnMouseUp included";
}

TEST(ColorScaleMouse, CrossHairDragIsArmedByTheFirstMoveAndStaysInTheRange) {
  TColorScale c(nullptr);
  c.SetMouseAction(maDragCrossH);
  int moves = 0;
  c.OnCrossHairMove = [&](TObject*) { ++moves; };
  c.MouseDown(mbLeft, Left, 100, 20);
  c.MouseMove(Left, c.ValueToPixel(2), 20);
  EXPECT_EQ(moves, 0);
  c.MouseMove(Left, c.ValueToPixel(5), 20);
  EXPECT_EQ(moves, 1);
  EXPECT_NEAR(c.CrossHair()->PosX(), 5, 0.05);
  EXPECT_EQ(c.CrossHair()->PosY(), c.CrossHair()->PosX());
  c.MouseMove(Left, 1000, 20);
  EXPECT_EQ(c.CrossHair()->PosX(), 10);

  // Without the button the drag is disarmed again.
  c.MouseMove({}, 150, 20);
  c.MouseMove(Left, c.ValueToPixel(0), 20);
  EXPECT_EQ(c.CrossHair()->PosX(), 10);
  EXPECT_EQ(moves, 2);
}

TEST(ColorScaleMouse, MovesReportWhetherTheMouseIsOverTheBarAndItsValue) {
  TColorScale c(nullptr);
  bool inScale = false;
  double value = 0;
  c.OnMouseMoveInScale = [&](TObject*, bool In, TShiftState, double V) {
    inScale = In;
    value = V;
  };
  c.MouseMove({}, 16, 8);
  EXPECT_TRUE(inScale);
  EXPECT_DOUBLE_EQ(value, -10);
  c.MouseMove({}, 150, 60);
  EXPECT_FALSE(inScale);
}

}  // namespace
