#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/forms.h"
#include "platform/qt/testing/input_injection.h"
#include "tests/visual/dodari_support.h"

namespace {

using detail::InjectMouse;
using detail::TInjectedMouse;

const TShiftState LeftDown{ssLeft};

// A chart whose data area is 100 x 100 pixels: x 50..150, y 20..120 of a 170 x 160 control, both axes 0..10.
struct TMouseChart : TProbeChart {
  explicit TMouseChart(TComponent* AOwner = nullptr, Integer AWidth = 170) : TProbeChart(AOwner) {
    SetBounds(0, 0, AWidth, 160);
    SetRange(1, 0, 0, 10, 10);
  }
  TZoomState ZoomState() const { return FZoomState; }
  // The pixels of the data area and its frame, row by row.
  std::vector<TColor> DataAreaPixels() {
    std::vector<TColor> p;
    for (Integer y = 18; y <= 122; ++y)
      for (Integer x = 48; x <= 152; ++x) p.push_back(Canvas()->Pixels(x, y));
    return p;
  }
};

TEST(ChartMouse, PanAndZoomDragsMoveTheRangesAndRecordThemOnTheZoomStack) {
  struct Case {
    const char* name;
    TMouseActMode mode;
    Integer width;
    bool logX;
    double gridDx;
    Integer mx, my;
    double xLo, xHi, yLo, yHi;
  } cases[] = {
      {"horizontal pan keeps the vertical range", maPanHoriz, 170, false, 1, 10, 5, -1, 9, 0, 10},
      {"vertical pan keeps the horizontal range", maPanVert, 170, false, 1, 10, 10, 0, 10, 1, 11},
      {"pan on a logarithmic axis scales", maPan, 170, true, 1, 50, 0, 0.1, 10, 0, 10},
      {"pan grid truncates the low end", maPanGrid, 170, false, 1, -27, 0, 2, 12, 0, 10},
      {"pan grid 0 does not snap", maPanGrid, 170, false, 0, -27, 0, 2.7, 12.7, 0, 10},
      {"pan grid truncates a negative low end toward zero", maPanGrid, 170, false, 1, 27, 0, -2, 8, 0, 10},
      {"zoom drag to the right narrows about the centre", maZoomDrag, 280, false, 1, 28, 0, 0.5, 9.5, 0, 10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TMouseChart c(nullptr, k.width);
    if (k.logX) {
      c.SetRange(1, 1, 0, 100, 10);
      c.ScaleX()->SetLogarithmic(true);
    }
    c.SetPanGridDx(k.gridDx);
    c.SetMouseAction(k.mode);
    Integer zoomPans = 0;
    c.OnZoomPan = [&](TObject* Sender) {
      EXPECT_EQ(Sender, &c);
      ++zoomPans;
    };
    c.MouseMove(LeftDown, 100, 70);
    EXPECT_EQ(zoomPans, 0) << "the first move only arms the drag";
    c.MouseMove(LeftDown, 100 + k.mx, 70 + k.my);
    EXPECT_EQ(zoomPans, 1);
    c.MouseUp(mbLeft, {}, 100 + k.mx, 70 + k.my);
    EXPECT_NEAR(c.ScaleX()->RangeLow(), k.xLo, 1e-9);
    EXPECT_NEAR(c.ScaleX()->RangeHigh(), k.xHi, 1e-9);
    EXPECT_NEAR(c.ScaleY()->RangeLow(), k.yLo, 1e-9);
    EXPECT_NEAR(c.ScaleY()->RangeHigh(), k.yHi, 1e-9);
    const TRectDouble pushed = c.ZoomStack(1, 0);
    EXPECT_NEAR(pushed.Left, k.xLo, 1e-9);
    EXPECT_NEAR(pushed.Right, k.xHi, 1e-9);
    // A move outside the data area moves nothing.
    c.MouseMove({}, 100, 70);
    c.MouseMove(LeftDown, 100, 70);
    c.MouseMove(LeftDown, 300, 70);
    EXPECT_NEAR(c.ScaleX()->RangeLow(), k.xLo, 1e-9);
  }
}

TEST(ChartMouse, ZoomWindowsFollowTheDragDirectionOrKeepTheOrientation) {
  struct Case {
    const char* name;
    TMouseActMode mode;
    Integer x0, y0, x1, y1;
    double xLo, xHi, yLo, yHi;
    bool fires;
  } cases[] = {
      {"upper left to lower right", maZoomWind, 60, 30, 140, 110, 1, 9, 9, 1, true},
      {"lower right to upper left reverses the horizontal range", maZoomWind, 140, 110, 60, 30, 9, 1, 1, 9, true},
      {"orientation kept, lower right to upper left", maZoomWindPos, 140, 110, 60, 30, 1, 9, 1, 9, true},
      {"orientation kept, upper left to lower right", maZoomWindPos, 60, 30, 140, 110, 1, 9, 1, 9, true},
      {"a window without width", maZoomWind, 60, 30, 60, 110, 0, 10, 0, 10, false},
      {"a window without height", maZoomWindPos, 60, 30, 140, 30, 0, 10, 0, 10, false},
      {"a press outside the data area starts no window", maZoomWind, 10, 30, 140, 110, 0, 10, 0, 10, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TMouseChart c;
    c.SetMouseAction(k.mode);
    Integer zoomPans = 0;
    c.OnZoomPan = [&](TObject*) { ++zoomPans; };
    const Integer poi = c.ZStackPoi();
    c.MouseDown(mbLeft, LeftDown, k.x0, k.y0);
    c.MouseMove(LeftDown, k.x1, k.y1);
    c.MouseUp(mbLeft, {}, k.x1, k.y1);
    EXPECT_EQ(c.ZoomState(), zsNormal);
    EXPECT_NEAR(c.ScaleX()->RangeLow(), k.xLo, 1e-9);
    EXPECT_NEAR(c.ScaleX()->RangeHigh(), k.xHi, 1e-9);
    EXPECT_NEAR(c.ScaleY()->RangeLow(), k.yLo, 1e-9);
    EXPECT_NEAR(c.ScaleY()->RangeHigh(), k.yHi, 1e-9);
    EXPECT_EQ(zoomPans, k.fires ? 1 : 0);
    EXPECT_EQ(c.ZStackPoi() != poi, k.fires) << "a zoom is recorded on the zoom stack";
  }
}

TEST(ChartMouse, SelectAndRubberBandReportTheWindowPerAffectedLayer) {
  struct Case {
    TMouseActMode mode;
    std::string expected;
  } cases[] = {
      {maSelectRect, "L1 1,1 9,9;L3 1,1 9,9;"},
      {maRubberBand, "L1 9,1 1,9;L3 9,1 1,9;"},
  };
  for (const Case& k : cases) {
    TMouseChart c;
    c.SetRange(3, 0, 0, 10, 10);
    c.SetMAffLayer(3, true);
    c.SetMouseAction(k.mode);
    std::string log;
    const auto record = [&](TObject*, Integer n, double x1, double y1, double x2, double y2) {
      log += "L" + std::to_string(n) + " " + std::to_string(int(x1)) + "," + std::to_string(int(y1)) + " " +
             std::to_string(int(x2)) + "," + std::to_string(int(y2)) + ";";
    };
    c.OnSelectRect = record;
    c.OnRubberBand = record;
    c.MouseDown(mbLeft, LeftDown, 140, 110);
    c.MouseMove(LeftDown, 60, 30);
    c.MouseUp(mbLeft, {}, 60, 30);
    EXPECT_EQ(log, k.expected);
    EXPECT_EQ(c.ScaleX()->RangeHigh(), 10);
  }
}

TEST(ChartMouse, WindowFigureDrawnInXorIsRemovedAgain) {
  for (TMouseActMode mode : {maSelectRect, maRubberBand}) {
    TMouseChart c;
    c.StartPainting();
    c.SetMouseAction(mode);
    c.Repaint();
    const std::vector<TColor> before = c.DataAreaPixels();
    c.MouseDown(mbLeft, LeftDown, 60, 30);
    c.MouseMove(LeftDown, 100, 100);
    c.MouseMove(LeftDown, 140, 400);
    EXPECT_NE(c.DataAreaPixels(), before);
    c.MouseUp(mbRight, {}, 140, 400);
    EXPECT_EQ(c.DataAreaPixels(), before) << "the right button abandons the window";
    EXPECT_EQ(c.ScaleX()->RangeHigh(), 10);
  }
}

TEST(ChartMouse, CrossHairDragCatchesTheNearestLineUnlessVetoed) {
  struct Case {
    const char* name;
    TCrossHMode modes[4];
    double posX[4];
    Integer caught;
  } cases[] = {
      {"all off drags crosshair 1", {chOff, chOff, chOff, chOff}, {2, 3, 4, 5}, 1},
      {"the nearest vertical line", {chVert, chVert, chOff, chOff}, {2, 4.5, 5, 5}, 2},
      {"an off crosshair is never caught", {chVert, chOff, chOff, chOff}, {2, 5, 5, 5}, 1},
      {"a horizontal line at the mouse beats a vertical one", {chVert, chHoriz, chOff, chOff}, {4, 0, 0, 0}, 2},
      {"equal distances: the earlier wins", {chBoth, chBox, chOff, chOff}, {4, 6, 0, 0}, 1},
      {"far away positions do not overflow", {chVert, chVert, chOff, chOff}, {1e12, 4, 0, 0}, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TMouseChart c;
    c.SetMouseAction(maDragCrossH);
    for (Integer j = 1; j <= 4; ++j) {
      c.CrossHairN(j).SetLayer(1);
      c.CrossHairN(j).SetMode(k.modes[j - 1]);
      c.CrossHairSetPos(j, k.posX[j - 1], 1);
    }
    // The mouse at x 5 (pixel 100), y 1 (pixel 110).
    TCrossHair* asked = nullptr;
    Integer vetoes = 1;
    c.OnBeforeCrossHairMove = [&](TObject*, TCrossHair* ch, Integer, Integer, bool& AllowMove) {
      asked = ch;
      if (vetoes > 0) AllowMove = false;
      --vetoes;
    };
    TCrossHair* moved = nullptr;
    c.OnCrossHairMove = [&](TObject*, TCrossHair* ch) { moved = ch; };
    c.MouseMove(LeftDown, 100, 110);
    EXPECT_EQ(asked, &c.CrossHairN(k.caught));
    c.MouseMove(LeftDown, 100, 110);
    EXPECT_EQ(moved, nullptr) << "the veto prevents the drag; this move tries again";
    c.MouseMove(LeftDown, 120, 70);
    ASSERT_EQ(moved, &c.CrossHairN(k.caught));
    EXPECT_DOUBLE_EQ(c.CrossHairPosX(k.caught), 7);
    EXPECT_DOUBLE_EQ(c.CrossHairPosY(k.caught), 5);
  }
}

TEST(ChartMouse, BeforeCrossHairMoveGetsTheDistanceToTheCaughtCrossHair) {
  TMouseChart c;
  c.SetMouseAction(maDragCrossH);
  c.CrossHairN(1).SetLayer(1);
  c.CrossHairN(1).SetMode(chBoth);
  c.CrossHairSetPos(1, 1e12, 5);
  Integer dx = 0, dy = 0;
  c.OnBeforeCrossHairMove = [&](TObject*, TCrossHair*, Integer ax, Integer ay, bool&) {
    dx = ax;
    dy = ay;
  };
  c.MouseMove(LeftDown, 100, 75);
  EXPECT_EQ(dx, 100 - 2147483647);
  EXPECT_EQ(dy, 5);
}

// A contour plot with the geometry of TMouseChart.
struct TMousePlot : TContourPlot {
  TMousePlot() : TContourPlot(nullptr) {
    const TMouseChart chart;
    SetMarginLeft(chart.MarginLeft());
    SetMarginRight(chart.MarginRight());
    SetMarginTop(chart.MarginTop());
    SetMarginBottom(chart.MarginBottom());
    SetShadowWidth(chart.ShadowWidth());
    SetBounds(0, 0, chart.Width(), chart.Height());
    SetRange(0, 0, 10, 10);
  }
};

TEST(ChartMouse, LabelDragCatchesTheNearestVisibleLabelAndMovesItByItsAttachment) {
  // Label 2 in pixels at (90, 60), label 3 in world units at (5, 5) = pixel (100, 70), label 4 hidden and
  // label 5 with y in pixels, both at the press; label 6 in world units (2, 8) of layer 3 (0..100 on both axes)
  // = pixel (52, 112) on the chart, and (70, 40) on the contour plot, which places its labels by layer 1; label
  // 7 in pixels at (60, 30) on the hidden layer 4, where the renderer does not draw it.
  struct Case {
    const char* name;
    bool plot;
    Integer x, y;
    Integer caught;
    double posX, posY;
  } cases[] = {
      {"world units", false, 99, 69, 3, 7, 3},
      {"pixels", false, 91, 61, 2, 120, 90},
      {"x in world units, y in pixels", false, 140, 100, 5, 7, 90},
      {"world units of layer 3", false, 53, 111, 6, 70, 30},
      {"world units of layer 3 on the plot, caught and dragged by layer 1", true, 71, 41, 6, 7, 3},
      // The catch asks only for the label's mode and its own switch, not for its layer.
      {"a label on a hidden layer", false, 61, 31, 7, 120, 90},
      {"a label on a hidden layer of the plot", true, 61, 31, 7, 120, 90},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<TCustomDOdari> control =
        k.plot ? std::unique_ptr<TCustomDOdari>(new TMousePlot) : std::make_unique<TMouseChart>();
    TCustomDOdari& c = *control;
    c.SetRange(3, 0, 0, 100, 100);
    c.SetMouseAction(maDragLabel);
    c.SetTextLabel(2, 90, 60, 0, "a", 0);
    c.TextLabels(2)->SetAttachToData(tlamNone);
    c.SetTextLabel(3, 5, 5, 0, "b", 0);
    c.SetTextLabel(4, 140, 100, 0, "c", 0);
    c.TextLabels(4)->SetAttachToData(tlamNone);
    c.TextLabels(4)->SetVisible(false);
    c.SetTextLabel(5, 9, 100, 0, "d", 0);
    c.TextLabels(5)->SetAttachToData(tlamXOnly);
    c.SetTextLabel(6, 2, 8, 0, "e", 0);
    c.TextLabels(6)->SetLayer(3);
    c.SetTextLabel(7, 60, 30, 0, "f", 0);
    c.TextLabels(7)->SetAttachToData(tlamNone);
    c.TextLabels(7)->SetLayer(4);
    c.SetLayerVisib(4, false);
    TTextLabel* moved = nullptr;
    c.OnTextLabelMove = [&](TObject*, TTextLabel* tl) { moved = tl; };
    c.MouseMove(LeftDown, k.x, k.y);
    EXPECT_EQ(moved, nullptr);
    c.MouseMove(LeftDown, 120, 90);
    EXPECT_EQ(moved, c.TextLabels(k.caught));
    if (moved != c.TextLabels(k.caught)) continue;
    EXPECT_DOUBLE_EQ(moved->PosX(), k.posX);
    EXPECT_DOUBLE_EQ(moved->PosY(), k.posY);
  }
}

TEST(ChartMouse, TraceRecordsClampedPointsEndsStrokesAndDropsThe5001st) {
  TMouseChart c;
  c.SetMouseAction(maDrawMTrace);
  c.MouseMove({}, 60, 110);
  EXPECT_EQ(c.NumMTracePoints(), 0) << "no button, no trace";
  c.MouseMove(LeftDown, 60, 110);
  c.MouseMove(LeftDown, 400, -5);
  c.MouseUp(mbLeft, {}, 400, -5);
  ASSERT_EQ(c.NumMTracePoints(), 2);
  EXPECT_DOUBLE_EQ(c.MouseTrace(1).X, 1);
  EXPECT_DOUBLE_EQ(c.MouseTrace(1).Y, 1);
  EXPECT_EQ(c.MouseTrace(1).Flag, 2);
  EXPECT_DOUBLE_EQ(c.MouseTrace(2).X, 10);
  EXPECT_DOUBLE_EQ(c.MouseTrace(2).Y, 10);
  EXPECT_EQ(c.MouseTrace(2).Flag, 3) << "the release ends the stroke";

  c.FillTrace(MaxMTracePoints - 1);
  c.MouseMove(LeftDown, 70, 70);
  ASSERT_EQ(c.NumMTracePoints(), MaxMTracePoints);
  EXPECT_DOUBLE_EQ(c.MouseTrace(MaxMTracePoints).X, 2);
  c.MouseMove(LeftDown, 80, 70);
  EXPECT_EQ(c.NumMTracePoints(), MaxMTracePoints);
  EXPECT_DOUBLE_EQ(c.MouseTrace(MaxMTracePoints).X, 2);
}

TEST(ChartMouse, MouseMovesAreHandledAgainAfterAHandlerRaisedAndNestedOnesAreDropped) {
  TMouseChart c;
  c.SetMouseAction(maPan);
  c.OnZoomPan = [](TObject*) { throw Exception("pan failed"); };
  Integer moves = 0, inChart = 0;
  c.OnMouseMove = [&](TObject*, TShiftState, Integer, Integer) { ++moves; };
  c.MouseMove(LeftDown, 100, 70);
  EXPECT_THROW(c.MouseMove(LeftDown, 110, 70), Exception);
  EXPECT_TRUE(c.SuppressPaint()) << "painting is as it was";
  c.OnZoomPan = nullptr;
  c.OnMouseMoveInChart = [&](TObject* Sender, bool InChart, TShiftState, double x, double y) {
    EXPECT_EQ(Sender, &c);
    EXPECT_TRUE(InChart);
    // The pan before the failure moved the range to -1..9.
    EXPECT_DOUBLE_EQ(x, 6);
    EXPECT_DOUBLE_EQ(y, 5);
    ++inChart;
    c.MouseMove({}, 60, 60);
  };
  c.MouseMove({}, 120, 70);
  EXPECT_EQ(inChart, 1);
  EXPECT_EQ(moves, 3) << "the nested move was dropped";
}

TEST(ChartMouse, CursorFollowsTheMouseAction) {
  struct Case {
    TMouseActMode mode;
    bool fixed;
    Integer x;
    TCursor expected;
  } cases[] = {
      {maPan, false, 100, 1},          {maPanHoriz, false, 100, 1},      {maPanVert, false, 100, 1},
      {maPanGrid, false, 100, 1},      {maZoomWind, false, 100, 2},      {maZoomDrag, false, 100, 3},
      {maZoomWindPos, false, 100, 4},  {maNone, false, 100, crCross},    {maPan, false, 10, crDefault},
      {maPan, true, 100, crDefault},   {maSelectRect, false, 100, crDefault}, {maZoom, false, 100, crArrow},
  };
  for (const Case& k : cases) {
    TMouseChart c;
    c.SetMouseAction(k.mode);
    c.SetMouseCursorFixed(k.fixed);
    SetScreenCursor(crArrow);
    c.MouseMove({}, k.x, 70);
    EXPECT_EQ(ScreenCursor(), k.expected) << int(k.mode);
  }
  SetScreenCursor(crDefault);
}

TEST(ChartMouse, TheChartRegistersItsFourCursors) {
  TMouseChart c;
  for (TCursor n = 1; n <= 4; ++n) {
    const TCursorImage* image = RegisteredScreenCursor(n);
    ASSERT_NE(image, nullptr) << n;
    ASSERT_EQ(image->Rows.size(), 32u) << n;
    for (const std::string& row : image->Rows) EXPECT_EQ(row.size(), 32u) << n;
    EXPECT_EQ(std::make_pair(image->HotX, image->HotY), n == 1 ? std::make_pair(15, 15) : std::make_pair(11, 11)) << n;
  }
  SetScreenCursor(2);
  EXPECT_EQ(ScreenCursor(), 2);
  SetScreenCursor(crDefault);
}

TEST(ScreenCursors, BadPicturesAreRefused) {
  const TCursorImage good{{"#.", " #"}, 1, 1};
  struct Case {
    TCursor number;
    TCursorImage image;
  } bad[] = {
      {0, good},
      {-3, good},
      {9, {{}, 0, 0}},
      {9, {{"#.", "#"}, 0, 0}},
      {9, {{"#x", "##"}, 0, 0}},
      {9, {{"#.", "##"}, 2, 0}},
      {9, {{"#.", "##"}, 0, -1}},
  };
  for (const Case& k : bad) EXPECT_THROW(RegisterScreenCursor(k.number, k.image), std::invalid_argument);
  EXPECT_EQ(RegisteredScreenCursor(9), nullptr);
  RegisterScreenCursor(9, good);
  ASSERT_NE(RegisteredScreenCursor(9), nullptr);
  EXPECT_EQ(RegisteredScreenCursor(9)->Rows, good.Rows);
}

TEST(ChartMouse, RealMouseEventsPanTheChartAndADoubleClickSkipsItsSecondPress) {
  TForm form(nullptr);
  auto* c = new TMouseChart(&form);
  c->SetParent(&form);
  c->StartPainting();
  c->SetMouseAction(maPanHoriz);
  std::vector<std::string> log;
  c->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { log.push_back("down"); };
  c->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { log.push_back("up"); };
  c->OnDblClick = [&](TObject*) { log.push_back("dblclick"); };
  InjectMouse(*c, TInjectedMouse::Press, mbLeft, 100, 70);
  InjectMouse(*c, TInjectedMouse::Move, mbLeft, 100, 70, LeftDown);
  InjectMouse(*c, TInjectedMouse::Move, mbLeft, 120, 70, LeftDown);
  InjectMouse(*c, TInjectedMouse::Release, mbLeft, 120, 70);
  EXPECT_DOUBLE_EQ(c->ScaleX()->RangeLow(), -2);
  EXPECT_DOUBLE_EQ(c->ZoomStack(1, 0).Left, -2);
  log.clear();
  InjectMouse(*c, TInjectedMouse::Press, mbLeft, 100, 70);
  InjectMouse(*c, TInjectedMouse::Release, mbLeft, 100, 70);
  InjectMouse(*c, TInjectedMouse::DoubleClick, mbLeft, 100, 70);
  InjectMouse(*c, TInjectedMouse::Release, mbLeft, 100, 70);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "dblclick", "up"}));
}

}  // namespace
