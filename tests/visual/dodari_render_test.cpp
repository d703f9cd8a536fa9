#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/foundation/krdbase/drawing.h"
#include "tests/support/canvas_recorder.h"
#include "tests/support/pixels.h"
#include "tests/visual/dodari_support.h"

namespace {

using testsupport::TCanvasRecorder;
using testsupport::TRecordedCall;

// The default 280 x 200 chart with layer 1 spanning X 0..210 and Y 0..140, so that on the data-area canvas
// (origin 0, 0) the world point (x, y) lies at the pixel (x, 140 - y).
class TRenderChart : public TProbeChart {
public:
  TRenderChart() : TProbeChart(nullptr) { SetRange(1, 0, 0, 210, 140); }
  void SetItems(std::vector<TrcChartItem> Items) {
    FDataContainer = std::move(Items);
    FNumChartItems = FNumAllocated = static_cast<Integer>(FDataContainer.size());
  }
  void AvoidDupMarks(Integer D) {
    FAvoidDupMarks = true;
    FDupMarksMinD = D;
  }
  void SetTextBackground(TTextBkg Style, TColor Color) {
    FTextBkStyle = Style;
    FTextBkColor = Color;
  }
};

TrcChartItem Item(TrcItem Kind, double x, double y, double x2 = 0, double y2 = 0) {
  TrcChartItem it;
  it.ItemKind = Kind;
  it.Layer = 1;
  it.LWid = 1;
  it.x = x;
  it.y = y;
  it.x2 = x2;
  it.y2 = y2;
  it.Color = clRed;
  it.FillColor = clYellow;
  return it;
}

// What the renderer draws around the items on the data-area canvas of TRenderChart: the pen moved to the
// origin first, the frame of the data area last.
const std::string Start = "MoveTo 0 0\n";
const std::string Frame = "MoveTo 0 0\nLineTo 210 0\nLineTo 210 140\nLineTo 0 140\nLineTo 0 0\n";

// The log of one rendering on a canvas without a target.
std::string Render(TRenderChart& Chart, bool BlkWhite = false) {
  TCanvas canvas;
  TCanvasRecorder rec(canvas);
  Chart.RenderDisplayList(&canvas, 0, 0, BlkWhite, false);
  return rec.Log();
}

std::vector<TRecordedCall> Recorded(TRenderChart& Chart, TCanvasOp Op, bool BlkWhite = false) {
  TCanvas canvas;
  TCanvasRecorder rec(canvas);
  Chart.RenderDisplayList(&canvas, 0, 0, BlkWhite, false);
  return rec.Of(Op);
}

// The log of the items alone.
std::string ItemLog(const std::string& Log) {
  if (Log.size() < Start.size() + Frame.size() || Log.compare(0, Start.size(), Start) != 0 ||
      Log.compare(Log.size() - Frame.size(), Frame.size(), Frame) != 0)
    return "unexpected frame:\n" + Log;
  return Log.substr(Start.size(), Log.size() - Start.size() - Frame.size());
}

std::string MarkerLog(Byte Kind, Integer X, Integer Y, TColor Color) {
  TCanvas canvas;
  canvas.Pen()->SetColor(Color);
  TCanvasRecorder rec(canvas);
  DrawMarkerSymbol(&canvas, Kind, X, Y);
  return rec.Log();
}

std::string N(Int64 v) { return std::to_string(v); }

TEST(ChartRender, EachItemKindDrawsItsCanvasOperations) {
  TCanvas probe;
  probe.Font()->SetSize(10);
  const TPoint ext = probe.TextExtent("ab");

  struct Case {
    const char* Name;
    TrcChartItem It;
    std::string Expected;
  };
  auto with = [](TrcChartItem It, auto Change) {
    Change(It);
    return It;
  };
  auto text = [](TrcChartItem It, Byte Align) {
    It.Text = "ab";
    It.SizeOrAngle = 10;
    It.MarkOrAlign = Align;
    return It;
  };
  const std::vector<Case> cases = {
      {"none", Item(tkNone, 10, 20), ""},
      {"everything", Item(tkEverything, 10, 20), ""},
      {"not moveto", Item(tkNotMoveTo, 10, 20), ""},
      {"mark", Item(tkMarkAt, 20, 30), MarkerLog(0, 20, 110, clRed)},
      {"line", Item(tkLine, 10, 20, 30, 40), "MoveTo 10 120\nLineTo 30 100\n"},
      {"line on one pixel", Item(tkLine, 10, 20, 10.2, 20.2), "SetPixels 10 120 $0000FF\n"},
      {"lineto from the origin", Item(tkLineto, 10, 20), "Polyline (0,0) (10,120)\nMoveTo 10 120\n"},
      {"rect, enlarged", Item(tkRect, 10, 20, 30, 40), "Rectangle 10 121 31 100\n"},
      {"rectframe raised", with(Item(tkRectFrame, 10, 20, 30, 40), [](auto& i) { i.FrameStyle = fsRaised; }),
       "Rectangle 10 120 30 100\nMoveTo 10 120\nLineTo 10 100\nLineTo 30 100\nLineTo 30 120\nLineTo 10 120\n"},
      {"rectframe embossed", with(Item(tkRectFrame, 30, 40, 10, 20), [](auto& i) { i.FrameStyle = fsEmbossed; }),
       "Rectangle 10 120 30 100\nMoveTo 11 120\nLineTo 11 101\nLineTo 30 101\nLineTo 30 120\nLineTo 11 120\n"
       "MoveTo 10 119\nLineTo 10 100\nLineTo 29 100\nLineTo 29 119\nLineTo 10 119\n"},
      {"3d bar",
       with(Item(tk3DBar, 30, 40, 10, 20),
            [](auto& i) {
              i.SizeOrAngle = 45;
              i.DepthOrAngle = 10;
            }),
       "Polygon (10,100) (17,93) (37,93) (30,100)\nPolygon (37,93) (30,100) (30,120) (37,113)\n"
       "Rectangle 10 100 31 121\n"},
      {"text centred", text(Item(tkText, 20, 30), 2),
       "TextOut " + N(20 - ext.X / 2) + " " + N(110 - ext.Y / 2) + " \"ab\"\n"},
      {"text with offset, right", text(Item(tkTextOfs, 20, 30, 4.4, -2.6), 1),
       "TextOut " + N(24 - ext.X) + " " + N(107 - ext.Y / 2) + " \"ab\"\n"},
      {"moveto", Item(tkMoveTo, 5, 5), "MoveTo 5 135\n"},
      {"ellipse", Item(tkEllipse, 20, 30, 5, 5), "Ellipse 15 105 26 116\n"},
      {"move by pixels", Item(tkMoveRelPix, 3, 4), "MoveTo 3 4\n"},
      {"line by pixels", Item(tkLineRelPix, 3, 4), "LineTo 3 4\nSetPixels 3 4 $0000FF\n"},
      {"arrow up, filled head", with(Item(tkArrow, 10, 20, 10, 40), [](auto& i) { i.SizeOrAngle = 10; }),
       "MoveTo 10 120\nLineTo 10 100\nPolygon (10,100) (7,109) (13,109)\n"},
      {"arrow down, open head",
       with(Item(tkArrow, 10, 40, 10, 20),
            [](auto& i) {
              i.SizeOrAngle = 10;
              i.Transp = true;
            }),
       "MoveTo 10 100\nLineTo 10 120\nLineTo 13 111\nMoveTo 10 120\nLineTo 7 111\n"},
      {"arrow without head", Item(tkArrow, 10, 20, 30, 20), "MoveTo 10 120\nLineTo 30 120\n"},
      {"rect by pixels", Item(tkRectRelPix, 20, 30, 3, 2), "Rectangle 17 108 24 113\n"},
      {"vertical error bar",
       with(Item(tkMarkEBar, 20, 30, 5, 10), [](auto& i) { i.MarkOrAlign = 0; }),
       "MoveTo 20 110\nLineTo 20 115\nMoveTo 17 115\nLineTo 24 115\nMoveTo 20 110\nLineTo 20 100\n"
       "MoveTo 17 100\nLineTo 24 100\n" +
           MarkerLog(0, 20, 110, clRed)},
      {"horizontal error bar", with(Item(tkMarkEBar, 20, 30, 5, 10), [](auto& i) { i.SizeOrAngle = 1; }),
       "MoveTo 20 110\nLineTo 15 110\nMoveTo 15 107\nLineTo 15 114\nMoveTo 20 110\nLineTo 30 110\n"
       "MoveTo 30 107\nLineTo 30 114\n" +
           MarkerLog(0, 20, 110, clRed)},
      {"line with pixel offset",
       with(Item(tkLineOffs, 10, 20, 30, 40),
            [](auto& i) {
              i.SizeOrAngle = 2;
              i.DepthOrAngle = 3;
            }),
       "MoveTo 12 123\nLineTo 32 103\n"},
      // The radial points are 10^8 pixels out, less the unshifted centre (70, 130).
      {"arc", with(Item(tkArc, 20, 30, 5, 5), [](auto& i) { i.DepthOrAngle = 157079633; }),
       "Arc 15 105 26 116 99999930 -130 -70 99999870\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TRenderChart chart;
    chart.SetItems({c.It});
    EXPECT_EQ(ItemLog(Render(chart)), c.Expected);
  }
}

TEST(ChartRender, LinetoRunsAreBatchedTwoHundredPointsPerPolyline) {
  TRenderChart chart;
  std::vector<TrcChartItem> items;
  for (int i = 1; i <= 201; ++i) items.push_back(Item(tkLineto, i % 210, i % 140));
  chart.SetItems(items);
  const std::vector<TRecordedCall> polylines = Recorded(chart, TCanvasOp::Polyline);
  ASSERT_EQ(polylines.size(), 2u);
  ASSERT_EQ(polylines[0].Points.size(), 200u);
  EXPECT_EQ(polylines[0].Points[0], Point(0, 0));
  EXPECT_EQ(polylines[0].Points[1], Point(1, 139));
  const TPoint last{199, 140 - 59};
  EXPECT_EQ(polylines[0].Points[199], last);
  ASSERT_EQ(polylines[1].Points.size(), 3u);
  EXPECT_EQ(polylines[1].Points[0], last);
  EXPECT_EQ(polylines[1].Points[2], Point(201, 140 - 61));
}

TEST(ChartRender, ALineBetweenTwoRunsLeavesTheCurrentPointAtTheEndOfTheFirstRun) {
  TRenderChart chart;
  chart.SetItems({Item(tkMoveTo, 5, 5), Item(tkLineto, 10, 10), Item(tkLine, 50, 50, 60, 60),
                  Item(tkLineto, 20, 10)});
  EXPECT_EQ(ItemLog(Render(chart)),
            "MoveTo 5 135\n"
            "Polyline (5,135) (10,130)\nMoveTo 10 130\n"
            "MoveTo 50 90\nLineTo 60 80\n"
            "Polyline (10,130) (20,130)\nMoveTo 20 130\n");
}

// A text ends the pending run, also right after a run begun by a change of the fill colour: the runs are drawn
// before it, and the run after it starts where they ended.
TEST(ChartRender, ATextDrawsThePendingRunFirst) {
  TRenderChart chart;
  TrcChartItem green = Item(tkLineto, 20, 10);
  green.FillColor = clGreen;
  TrcChartItem text = Item(tkText, 30, 30);
  text.Text = "t";
  TrcChartItem after = green;
  after.x = 40;
  chart.SetItems({Item(tkLineto, 10, 10), green, text, after});
  std::string order;
  TCanvas canvas;
  TCanvasRecorder rec(canvas);
  chart.RenderDisplayList(&canvas, 0, 0, false, false);
  for (const TRecordedCall& call : rec.Calls) {
    if (call.Op == TCanvasOp::Polyline) order += "P" + N(call.Points.front().X) + "-" + N(call.Points.back().X) + " ";
    if (call.Op == TCanvasOp::TextOut) order += "T ";
  }
  EXPECT_EQ(order, "P0-10 P10-20 T P20-40 ");
}

TEST(ChartRender, HiddenItemsAndLayersOutsideTheChartNeitherFlushNorChangeThePen) {
  struct Case {
    const char* Name;
    TrcItem Kind;
    Integer Layer;
    Byte Class;
    size_t Polylines;
  };
  const Case cases[] = {
      {"layer 0", tkLine, 0, 0, 1},
      {"layer 17", tkLine, 17, 0, 1},
      {"negative layer", tkMarkAt, -3, 0, 1},
      {"hidden layer", tkLine, 2, 0, 1},
      {"hidden class", tkLine, 1, 7, 1},
      {"visible nothing with another width", tkNone, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TRenderChart chart;
    chart.SetLayerVisib(2, false);
    chart.SetClassVisib(7, false);
    TrcChartItem middle = Item(c.Kind, 50, 50, 60, 60);
    middle.Layer = c.Layer;
    middle.ItemClass = c.Class;
    middle.LWid = 5;
    TrcChartItem after = Item(tkLineto, 20, 10);
    after.LWid = c.Polylines == 1 ? 1 : 5;
    chart.SetItems({Item(tkLineto, 10, 10), middle, after});
    const std::vector<TRecordedCall> polylines = Recorded(chart, TCanvasOp::Polyline);
    ASSERT_EQ(polylines.size(), c.Polylines);
    EXPECT_EQ(polylines.back().PenWidth, c.Polylines == 1 ? 1 : 5);
    if (c.Polylines == 1) {
      EXPECT_EQ(ItemLog(Render(chart)), "Polyline (0,0) (10,130) (20,130)\nMoveTo 20 130\n");
    }
  }
}

TEST(ChartRender, ATextAfterAMarkIsWrittenInItsOwnColour) {
  for (const Byte mark : {Byte{0}, Byte{5}, Byte{65}}) {
    SCOPED_TRACE(int(mark));
    TRenderChart chart;
    chart.SetTextBackground(tbSolid, clLime);
    TrcChartItem first = Item(tkText, 10, 10);
    first.Text = "a";
    first.Color = clBlue;
    TrcChartItem m = Item(tkMarkAt, 20, 20);
    m.MarkOrAlign = mark;
    TrcChartItem second = first;
    second.x = 30;
    chart.SetItems({first, m, second});
    const std::vector<TRecordedCall> texts = Recorded(chart, TCanvasOp::TextOut);
    ASSERT_GE(texts.size(), 2u);
    for (const TRecordedCall& t : {texts.front(), texts.back()}) {
      EXPECT_EQ(t.Text, "a");
      EXPECT_EQ(t.FontColor, clBlue);
      EXPECT_EQ(t.BrushColor, clLime);
      EXPECT_EQ(t.BrushStyle, bsSolid);
    }
  }
}

TEST(ChartRender, RectOnOnePixelSetsThatPixelAndOneWiderDrawsTwoPixels) {
  struct Case {
    double x2;
    std::vector<TPoint> Red;
  };
  const Case cases[] = {
      {10.3, {{10, 120}}},
      {11, {{10, 120}, {11, 120}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x2);
    TRenderChart chart;
    TrcChartItem r = Item(tkRect, 10, 20, c.x2, 20);
    r.FillColor = clRed;
    chart.SetItems({r});
    TBitmap bmp;
    testsupport::Clear(bmp, 211, 141);
    chart.RenderDisplayList(bmp.Canvas(), 0, 0, false, false);
    EXPECT_EQ(testsupport::PixelsOf(bmp, clRed), c.Red) << testsupport::Picture(bmp);
  }
}

TEST(ChartRender, MarksAreDrawnOnlyInsideTheRangeEndsIncluded) {
  struct Case {
    double Lo, Hi, x;
    bool Drawn;
  };
  const Case cases[] = {
      {0, 210, 210, true}, {0, 210, 210.001, false}, {210, 0, 210, true}, {210, 0, 210.001, false},
      {210, 0, -0.001, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Lo << ".." << c.Hi << " at " << c.x);
    TRenderChart chart;
    chart.SetRange(1, c.Lo, 0, c.Hi, 140);
    chart.SetItems({Item(tkMarkAt, c.x, 70)});
    EXPECT_EQ(Recorded(chart, TCanvasOp::SetPixels).size(), c.Drawn ? 1u : 0u);
  }
}

TEST(ChartRender, DuplicateMarksOfOneKindWithinTheDistanceAreSkipped) {
  TRenderChart chart;
  chart.AvoidDupMarks(3);
  auto mark = [](double x, double y, Byte Kind) {
    TrcChartItem m = Item(tkMarkAt, x, y);
    m.MarkOrAlign = Kind;
    return m;
  };
  chart.SetItems({mark(50, 50, 0), mark(52, 48, 0), mark(54, 50, 0), mark(52, 50, 1), mark(50, 50, 0)});
  const std::string log = ItemLog(Render(chart));
  // The second is skipped; the fourth, of another kind, overwrites the cells, so the fifth is drawn again.
  EXPECT_EQ(log, MarkerLog(0, 50, 90, clRed) + MarkerLog(0, 54, 90, clRed) + MarkerLog(1, 52, 90, clRed) +
                     MarkerLog(0, 50, 90, clRed));
}

TEST(ChartRender, DuplicateMarksBeyondTheControlAreStampedOnlyInsideTheGrid) {
  TRenderChart chart;
  chart.SetMarginRight(-200);
  chart.SetRange(1, 0, 0, 430, 140);
  chart.AvoidDupMarks(4);
  std::vector<TrcChartItem> items;
  for (const double x : {232, 282, 410}) items.insert(items.end(), 2, Item(tkMarkAt, x, 0));
  chart.SetItems(items);
  // The grid ends at canvas x 280 + 4: the twins at 232 and at 282 (whose square leaves the grid) are skipped,
  // a mark at 410 lies outside the grid and is never a duplicate.
  EXPECT_EQ(Recorded(chart, TCanvasOp::SetPixels).size(), 4u);
}

TEST(ChartRender, BlackAndWhiteDrawsItemsBlackFillsSilverAndKeepsFrameEdges) {
  TRenderChart chart;
  TrcChartItem frame = Item(tkRectFrame, 10, 20, 30, 40);
  frame.FrameStyle = fsRaised;
  frame.HiLightColor = clWhite;
  frame.ShadowColor = clGray;
  chart.SetItems({Item(tkLine, 10, 20, 30, 40), Item(tkRect, 10, 20, 30, 40), frame});
  const std::vector<TRecordedCall> lines = Recorded(chart, TCanvasOp::LineTo, true);
  const std::vector<TRecordedCall> rects = Recorded(chart, TCanvasOp::Rectangle, true);
  ASSERT_EQ(rects.size(), 2u);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0].PenColor, clBlack);
  EXPECT_EQ(rects[0].PenColor, clBlack);
  EXPECT_EQ(rects[0].BrushColor, 0xC0C0C0);
  EXPECT_EQ(rects[1].PenColor, 0xC0C0C0);
  EXPECT_EQ(lines[1].PenColor, clWhite);
  EXPECT_EQ(lines[4].PenColor, clGray);
}

TEST(ChartRender, EventsGetTheCanvasAndTheDataAreaOriginAndTheirColoursAreUndone) {
  TRenderChart chart;
  TCanvas canvas;
  canvas.Pen()->SetColor(clGreen);
  canvas.Brush()->SetColor(clNavy);
  TCanvasRecorder rec(canvas);
  std::vector<std::string> seen;
  chart.OnBefRenderData = [&](TObject* Sender, TCanvas* Canvas, Integer Top, Integer Left) {
    EXPECT_EQ(Sender, &chart);
    EXPECT_EQ(Canvas, &canvas);
    seen.push_back("before " + N(Top) + " " + N(Left) + " after " + N(Integer(rec.Calls.size())) + " calls");
    Canvas->Pen()->SetColor(clRed);
    Canvas->Brush()->SetColor(clRed);
    Canvas->MoveTo(1, 1);
  };
  chart.OnDataRendered = [&](TObject*, TCanvas*, Integer Top, Integer Left) {
    seen.push_back("rendered " + N(Top) + " " + N(Left) + " after " + N(Integer(rec.Calls.size())) + " calls");
  };
  chart.SetItems({Item(tkLine, 10, 20, 30, 40)});
  chart.RenderDisplayList(&canvas, 5, 7, false, false);
  EXPECT_EQ(seen, (std::vector<std::string>{"before 13 45 after 0 calls", "rendered 13 45 after 4 calls"}));
  ASSERT_GE(rec.Calls.size(), 4u);
  EXPECT_EQ(rec.Calls[0].PenColor, clRed);  // the handler's MoveTo
  EXPECT_EQ(Describe(rec.Calls[1]), "MoveTo 5 7");
  EXPECT_EQ(rec.Calls[1].PenColor, clGreen);
  EXPECT_EQ(rec.Calls[1].BrushColor, clNavy);
  EXPECT_EQ(Describe(rec.Calls[3]), "LineTo 35 107");
  EXPECT_EQ(Describe(rec.Calls.back()), "LineTo 5 7");
}

// Label 1 of Chart, shown plain and transparent, left-justified at (100, 50) without a tie to the data, with Va
// and Caption; the height of one of its lines.
Integer PlainLabelAt100x50(TRenderChart& Chart, TVerticalAlignment Va, const std::string& Caption) {
  TTextLabel& l = *Chart.TextLabels(1);
  l.SetMode(tlsimple);
  l.SetVisible(true);
  l.SetTransparent(true);
  l.SetAttachToData(tlamNone);
  l.SetVerticalAlignment(Va);
  l.SetAlignment(taLeftJustify);
  l.SetPosX(100);
  l.SetPosY(50);
  l.SetCaption(Caption);
  TCanvas probe;
  probe.SetFont(l.Font());
  return probe.TextHeight(Caption);
}

TEST(ChartRender, ATwoLineLabelIsWrittenUpwardsFromItsBottomAnchor) {
  TRenderChart chart;
  const Integer h = PlainLabelAt100x50(chart, vaBottom, "top\nbottom");
  const std::string log = ItemLog(Render(chart));
  EXPECT_EQ(log, "TextOut 50 " + N(50 - 2 * h - 20) + " \"top\"\nTextOut 50 " + N(50 - h - 20) + " \"bottom\"\n");
}

// A label of three lines anchored at (100, 50), on the data-area canvas 20 pixels higher: vaTop hangs its lines
// below the anchor, vaCenter centres them on it (the upper half the larger one for an odd height).
TEST(ChartRender, ALabelOfSeveralLinesHangsBelowOrIsCentredOnItsAnchor) {
  for (const TVerticalAlignment va : {vaTop, vaCenter}) {
    SCOPED_TRACE(va == vaTop ? "vaTop" : "vaCenter");
    TRenderChart chart;
    const Integer h = PlainLabelAt100x50(chart, va, "one\ntwo\nthree");
    ASSERT_GT(h, 0);
    const Integer top = va == vaTop ? 30 : 30 - (3 * h + 1) / 2;
    EXPECT_EQ(ItemLog(Render(chart)), "TextOut 50 " + N(top) + " \"one\"\nTextOut 50 " + N(top + h) +
                                          " \"two\"\nTextOut 50 " + N(top + 2 * h) + " \"three\"\n");
  }
}

}  // namespace
