#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tests/visual/dodari_support.h"

namespace {

void ExpectRect(const TRectDouble& r, double Left, double Top, double Right, double Bottom) {
  EXPECT_DOUBLE_EQ(r.Left, Left);
  EXPECT_DOUBLE_EQ(r.Top, Top);
  EXPECT_DOUBLE_EQ(r.Right, Right);
  EXPECT_DOUBLE_EQ(r.Bottom, Bottom);
}

TEST(ChartRanges, SetRangeOfOneLayerIsRecordedOnTheZoomStack) {
  TProbeChart c(nullptr);
  c.SetRange(1, 0, 0, 10, 5);
  EXPECT_EQ(c.ScaleX()->RangeHigh(), 10);
  EXPECT_EQ(c.ScaleY()->RangeHigh(), 5);
  EXPECT_EQ(c.HelperX(1)->RangeHigh(), 10);
  EXPECT_EQ(c.HelperY(1)->RangeHigh(), 5);
  ExpectRect(c.ZoomStack(1, 0), 0, 5, 10, 0);
  ExpectRect(c.ZoomStack(1, -1), 0, 1, 1, 0);
  ExpectRect(c.ZoomStack(2, 0), 0, 1, 1, 0);
  // The factors follow: 0..10 spans the data area from the left margin.
  EXPECT_DOUBLE_EQ(c.Kx(1), (280.0 - 50 - 20) / 10);
  EXPECT_DOUBLE_EQ(c.Dx(1), 50);
}

TEST(ChartRanges, SetRangeOfAllLayersPushesOncePerLayer) {
  TProbeChart c(nullptr);
  c.SetRange(0, -1, -2, 3, 4);
  EXPECT_EQ(c.ZStackPoi(), 2);
  for (Integer L = 1; L <= MaxLayers; ++L) {
    SCOPED_TRACE(L);
    EXPECT_EQ(c.ScalePropsX(L)->RangeLow(), -1);
    EXPECT_EQ(c.ScalePropsY(L)->RangeHigh(), 4);
    ExpectRect(c.ZoomStack(L, 0), -1, 4, 3, -2);
    // Push k recorded the state after k layers had changed.
    ExpectRect(c.ZoomStack(1, L - MaxLayers), -1, 4, 3, -2);
    const TRectDouble before = c.ZoomStack(MaxLayers, L - MaxLayers);
    EXPECT_EQ(before.Right, L == MaxLayers ? 3 : 1);
  }
}

TEST(ChartRanges, RequestsAreWidenedOrRefusedByTheAxisRules) {
  struct Case {
    const char* name;
    bool log;
    double minRange;
    double reqLo, reqHi;
    double lo, hi;
  } cases[] = {
      {"equal ends on a linear axis", false, 1, 5, 5, 4.5, 5.5},
      {"equal ends on a logarithmic axis", true, 1e-10, 5, 5, 5 / 1.1, 5.5},
      {"a span below 0.99 MinRange", false, 1, 2, 2.5, 1, 10},
      {"a span of exactly 0.99 MinRange", false, 1, 2, 2.99, 2, 2.99},
      {"a logarithmic request from 0", true, 1e-10, 0, 100, 1, 100},
      {"a logarithmic request below 0", true, 1e-10, -5, -1, 1, 10},
      {"a reversed request", false, 1e-10, 8, 3, 8, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TProbeChart c(nullptr);
    c.ScaleX()->SetRangeHigh(10);
    c.ScaleX()->SetRangeLow(1);
    c.ScaleX()->SetLogarithmic(k.log);
    c.ScaleX()->SetMinRange(k.minRange);
    const Integer poi = c.ZStackPoi();
    c.SetRange(1, k.reqLo, 0, k.reqHi, 5);
    EXPECT_DOUBLE_EQ(c.ScaleX()->RangeLow(), k.lo);
    EXPECT_DOUBLE_EQ(c.ScaleX()->RangeHigh(), k.hi);
    // Y is taken whatever X does, and the push follows.
    EXPECT_EQ(c.ScaleY()->RangeHigh(), 5);
    EXPECT_EQ(c.ZStackPoi(), poi + 1);
  }
  // Each axis is widened by its own MinRange.
  TProbeChart c(nullptr);
  c.ScaleX()->SetMinRange(1);
  c.ScaleY()->SetMinRange(4);
  c.SetRange(1, 2, 5, 2, 5);
  EXPECT_DOUBLE_EQ(c.ScaleX()->RangeLow(), 1.5);
  EXPECT_DOUBLE_EQ(c.ScaleY()->RangeLow(), 3);
  EXPECT_DOUBLE_EQ(c.ScaleY()->RangeHigh(), 7);
}

// A changed axis setting makes every layer take its settings' ranges again, without recording them: all 16
// entries of the zoom stack stay as they were (16 pushes would bring its pointer back to the same place).
TEST(ChartRanges, AChangedAxisSettingLeavesTheZoomStackAsItWas) {
  TProbeChart c(nullptr);
  c.SetRange(1, 0, 0, 10, 5);
  c.SetRange(2, 2, 1, 8, 4);
  auto stack = [&c] {
    std::vector<double> v;
    for (Integer L : {1, 2, 16})
      for (Integer i = 1 - MaxLayers; i <= 0; ++i) {
        const TRectDouble r = c.ZoomStack(L, i);
        v.insert(v.end(), {r.Left, r.Top, r.Right, r.Bottom});
      }
    return v;
  };
  const std::vector<double> before = stack();
  const Integer poi = c.ZStackPoi();
  c.ScaleX()->SetCaption("x");
  EXPECT_EQ(c.ZStackPoi(), poi);
  EXPECT_EQ(stack(), before);
}

TEST(ChartRanges, JoinedLayersFollowTheirMaster) {
  TProbeChart c(nullptr);
  c.SetRange(1, 0, 0, 10, 1);
  c.SetRange(2, 50, 7, 60, 8);
  c.JointLayers()->SetL02xControlledBy(1);
  c.JointLayers()->SetL03xControlledBy(1);
  // Joining takes the master's X range at once and keeps the layer's own Y.
  EXPECT_EQ(c.ScalePropsX(2)->RangeHigh(), 10);
  EXPECT_EQ(c.ScalePropsY(2)->RangeHigh(), 8);
  EXPECT_EQ(c.HelperX(2)->RangeHigh(), 10);

  c.SetRange(2, 100, 0, 200, 5);
  EXPECT_EQ(c.ScalePropsX(2)->RangeHigh(), 10);
  EXPECT_EQ(c.ScalePropsY(2)->RangeHigh(), 5);

  const Integer poi = c.ZStackPoi();
  c.SetRange(1, 3, 0, 4, 1);
  for (Integer L : {2, 3}) {
    EXPECT_EQ(c.ScalePropsX(L)->RangeLow(), 3) << L;
    EXPECT_EQ(c.ScalePropsX(L)->RangeHigh(), 4) << L;
  }
  EXPECT_EQ(c.ScalePropsY(2)->RangeHigh(), 5);
  EXPECT_EQ(c.ScalePropsX(4)->RangeHigh(), 1);
  EXPECT_EQ(c.ZStackPoi(), poi + 3);

  // A change of the master's settings moves the followers as well.
  c.ScaleX()->SetRangeHigh(6);
  EXPECT_EQ(c.ScalePropsX(3)->RangeHigh(), 6);
}

// Every notice of the joins gives each joined axis its master's range; a free axis keeps the layer's own.
TEST(ChartRanges, EachNoticeOfTheJoinsGivesEveryJoinedAxisItsMastersRange) {
  struct Case {
    const char* name;
    std::function<void(TProbeChart&)> act;
    double xLo, xHi, yLo, yHi;  // layer 2's ranges after it
  } const cases[] = {
      {"join", [](TProbeChart& c) { c.JointLayers()->SetL02xControlledBy(1); }, 0, 10, 7, 8},
      {"a vertical join keeps the horizontal range",
       [](TProbeChart& c) { c.JointLayers()->SetL02yControlledBy(1); }, 50, 60, 0, 1},
      {"join and free",
       [](TProbeChart& c) {
         c.JointLayers()->SetL02xControlledBy(1);
         c.JointLayers()->SetL02xControlledBy(2);
       },
       0, 10, 7, 8},
      {"join, free, own range, join again",
       [](TProbeChart& c) {
         c.JointLayers()->SetL02xControlledBy(1);
         c.JointLayers()->SetL02xControlledBy(2);
         c.SetRange(2, 100, 7, 200, 8);
         c.JointLayers()->SetL02xControlledBy(1);
       },
       0, 10, 7, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TProbeChart c(nullptr);
    c.SetRange(1, 0, 0, 10, 1);
    c.SetRange(2, 50, 7, 60, 8);
    k.act(c);
    EXPECT_EQ(c.ScalePropsX(2)->RangeLow(), k.xLo);
    EXPECT_EQ(c.ScalePropsX(2)->RangeHigh(), k.xHi);
    EXPECT_EQ(c.ScalePropsY(2)->RangeLow(), k.yLo);
    EXPECT_EQ(c.ScalePropsY(2)->RangeHigh(), k.yHi);
    EXPECT_EQ(c.HelperX(2)->RangeHigh(), k.xHi);
  }
}

TEST(ChartRanges, JoinsAssignedFromAnotherChartActOnTheirOwnChartAlone) {
  TProbeChart a(nullptr), b(nullptr);
  a.SetRange(1, 0, 0, 10, 1);
  a.SetRange(3, 20, 0, 30, 1);
  b.SetRange(1, 100, 0, 200, 1);
  b.SetRange(3, 300, 0, 400, 1);
  b.JointLayers()->SetL03xControlledBy(1);
  a.JointLayers()->Assign(b.JointLayers());
  EXPECT_EQ(a.JointLayers()->L03xControlledBy(), 1);

  // A range change in b moves b's followers and nothing of a.
  b.SetRange(1, 500, 0, 600, 1);
  b.ScaleX()->SetRangeHigh(700);
  EXPECT_EQ(b.ScalePropsX(3)->RangeHigh(), 700);
  EXPECT_EQ(a.ScalePropsX(1)->RangeHigh(), 10);
  EXPECT_EQ(a.ScalePropsX(3)->RangeHigh(), 30);

  // A join made through a's joins moves a's layer at once, never b's.
  a.JointLayers()->SetL02xControlledBy(1);
  EXPECT_EQ(a.ScalePropsX(2)->RangeHigh(), 10);
  a.SetRange(1, 40, 0, 50, 1);
  EXPECT_EQ(a.ScalePropsX(2)->RangeHigh(), 50);
  EXPECT_EQ(a.ScalePropsX(3)->RangeHigh(), 50);
  EXPECT_EQ(b.ScalePropsX(2)->RangeHigh(), 1);
  EXPECT_EQ(b.ScalePropsX(1)->RangeHigh(), 700);
}

TEST(ChartRanges, ZoomLimitsKeepTheSpanOnlyWhilePanning) {
  struct Case {
    TMouseActMode mode;
    bool limit;
    double xLo, xHi, yLo, yHi;
  } cases[] = {
      {maPan, true, 80, 100, 80, 100},     {maZoom, true, 90, 100, 90, 100}, {maPanHoriz, true, 80, 100, 90, 100},
      {maPanVert, true, 90, 100, 80, 100}, {maPan, false, 90, 110, 90, 110},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    TProbeChart c(nullptr);
    c.SetZoomLimits(0, 0, 100, 100);
    c.SetMouseAction(k.mode);
    c.SetLayerRangeJoined(1, 90, 90, 110, 110, false, k.limit);
    EXPECT_EQ(c.ScaleX()->RangeLow(), k.xLo);
    EXPECT_EQ(c.ScaleX()->RangeHigh(), k.xHi);
    EXPECT_EQ(c.ScaleY()->RangeLow(), k.yLo);
    EXPECT_EQ(c.ScaleY()->RangeHigh(), k.yHi);
  }
  TProbeChart c(nullptr);
  c.SetZoomLimits(0, 0, 100, 100);
  c.SetMouseAction(maPan);
  c.SetLayerRangeJoined(1, -30, 10, -10, 20, false, true);
  EXPECT_EQ(c.ScaleX()->RangeLow(), 0);
  EXPECT_EQ(c.ScaleX()->RangeHigh(), 20);
}

TEST(ChartRanges, TheZoomStackIsARingOfSixteen) {
  TProbeChart c(nullptr);
  c.SetRange(1, 1, 0, 2, 1);
  c.ClearZoomStack();
  EXPECT_EQ(c.ZStackPoi(), 2);
  ExpectRect(c.ZoomStack(1, 0), 1, 1, 2, 0);
  ExpectRect(c.ZoomStack(1, -1), 0, 0, 0, 0);
  for (Integer k = 2; k <= 17; ++k) c.SetRange(1, k, 0, k + 1, 1);
  EXPECT_EQ(c.ZStackPoi(), 2);
  EXPECT_EQ(c.ZoomStack(1, 0).Left, 17);
  EXPECT_EQ(c.ZoomStack(1, -15).Left, 2);
  EXPECT_EQ(c.ZoomStack(1, -14).Left, 3);
  ExpectRect(c.ZoomStack(1, 1), 0, 0, 0, 0);
  ExpectRect(c.ZoomStack(1, -16), 0, 0, 0, 0);
}

// A logarithmic axis that reaches 0 or below through the widening of MinRange cannot be mapped: the error reaches
// the writer's caller, and the chart paints again afterwards.
TEST(ChartRanges, TheLogarithmicAxisErrorLeavesPaintingOn) {
  TProbeChart c(nullptr);
  c.Loaded();
  c.ScaleX()->SetRangeHigh(10);
  c.ScaleX()->SetRangeLow(1);
  c.ScaleX()->SetLogarithmic(true);
  c.StartPainting();
  try {
    c.ScaleX()->SetMinRange(100);
    ADD_FAILURE() << "no error";
  } catch (const EKRDDOdariError& e) {
    EXPECT_EQ(e.Message(), "Logarithmic axis must not be negative.");
  }
  EXPECT_FALSE(c.SuppressPaint());
  EXPECT_THROW(c.SetRange(1, 1, 0, 10, 1), EKRDDOdariError);
  EXPECT_FALSE(c.SuppressPaint());
  c.ScaleX()->SetLogarithmic(false);
  const Integer before = c.Paints();
  c.SetCaption("again");
  EXPECT_EQ(c.Paints(), before + 1);
}

TEST(ChartRanges, IsometricRangesFollowTheDataAreaAndSurviveAnAreaWithoutWidth) {
  TProbeChart c(nullptr);
  c.SetIsometric(true);
  c.SetRange(1, 0, 0, 10, 1);
  const double half = 10.0 * (200 - 20 - 40 + 1) / (280 - 50 - 20 + 1) / 2;
  EXPECT_DOUBLE_EQ(c.ScaleY()->RangeHigh(), 0.5 + half);
  EXPECT_DOUBLE_EQ(c.ScaleY()->RangeLow(), 0.5 - half);

  for (Integer left : {261, 400}) {
    SCOPED_TRACE(left);
    c.SetMarginLeft(left);
    c.SetRange(1, 0, 0, 10, 1);
    EXPECT_TRUE(std::isfinite(c.ScaleY()->RangeLow()));
    EXPECT_TRUE(std::isfinite(c.ScaleY()->RangeHigh()));
    EXPECT_EQ(c.Kx(1), 0);
    EXPECT_EQ(c.Dx(1), 140);
  }
}

}  // namespace
