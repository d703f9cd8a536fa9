#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/clipboard.h"
#include "platform/graphics/printer.h"
#include "tests/support/canvas_recorder.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vector_raster.h"
#include "tests/visual/dodari_paint_support.h"

namespace {

using testsupport::DifferingBounds;
using testsupport::Empty;
using testsupport::PixelAt;

// A painting chart of the default size 280 x 200 (margins 50, 20, 20, 40) with a shadow rim of 4: its data area
// spans x 50..256 and y 20..156, the data-area bitmap 207 x 137 pixels. Layer 1 spans X 0..206 and Y 0..136, so
// that the world point (x, y) lies at the control pixel (50 + x, 156 - y). Its colours are all different from
// black and white.
class TOutputChart : public TPaintChart {
public:
  TOutputChart() : TPaintChart(nullptr) {
    SetName("Chart1");
    SetRange(1, 0, 0, 206, 136);
    SetWindColor(0x306090);
    SetChartColor(0xE0F0F0);
    SetChartFrameColor(0x800000);
    Font()->SetColor(0x008000);
    SetShadowWidth(4);
    SetShadowColor(0x404080);
    SetShadowBakColor(0x8080C0);
    for (Integer L : {1, 2, 16}) {
      ScalePropsX(L)->SetColorScale(0x0000C0 + L);
      ScalePropsX(L)->Font()->SetColor(0x00C000 + L);
      ScalePropsY(L)->SetColorScale(0xC00000 + L);
      ScalePropsY(L)->Font()->SetColor(0xC0C000 + L);
    }
    StartPainting();
  }
  void SetItems(std::vector<TrcChartItem> Items) {
    FDataContainer = std::move(Items);
    FNumChartItems = FNumAllocated = static_cast<Integer>(FDataContainer.size());
  }
};

TrcChartItem Line(double x, double y, double x2, double y2, TColor Color) {
  TrcChartItem it;
  it.ItemKind = tkLine;
  it.Layer = 1;
  it.LWid = 1;
  it.x = x;
  it.y = y;
  it.x2 = x2;
  it.y2 = y2;
  it.Color = Color;
  return it;
}

// Every colour the black-and-white switch keeps, in a fixed order.
std::vector<TColor> Colours(const TCustomDOdari& C) {
  std::vector<TColor> v{C.WindColor(), C.ChartFrameColor(), C.ChartColor(), C.Font()->Color(),
                        C.ShadowColor(), C.ShadowBakColor()};
  for (Integer L = 1; L <= MaxLayers; ++L)
    for (const TScaleProps* p : {static_cast<const TScaleProps*>(C.ScalePropsX(L)),
                                 static_cast<const TScaleProps*>(C.ScalePropsY(L))}) {
      v.push_back(p->ColorScale());
      v.push_back(p->Font()->Color());
    }
  return v;
}

TEST(ChartBlackWhite, SwitchSetsBlackOnWhiteInSettingsAndHelpersAndRestoreBringsEveryColourBack) {
  TOutputChart c;
  const std::vector<TColor> before = Colours(c);
  const Integer paints = c.Paints();
  c.SetSuppressPaint(true);
  c.SwitchToBlackWhite();
  EXPECT_EQ(c.WindColor(), 0xFFFFFFu);
  EXPECT_EQ(c.ChartColor(), 0xFFFFFFu);
  EXPECT_EQ(c.ChartFrameColor(), 0u);
  EXPECT_EQ(c.Font()->Color(), 0u);
  EXPECT_EQ(c.ShadowColor(), 0xC0C0C0u);
  EXPECT_EQ(c.ShadowBakColor(), 0xFFFFFFu);
  for (Integer L : {1, 2, 9, 16}) {
    EXPECT_EQ(c.ScalePropsX(L)->ColorScale(), 0u) << L;
    EXPECT_EQ(c.ScalePropsY(L)->Font()->Color(), 0u) << L;
    EXPECT_EQ(c.HelperX(L)->ColorScale(), 0u) << L;
    EXPECT_EQ(c.HelperY(L)->Font()->Color(), 0u) << L;
  }
  c.RestoreColors();
  EXPECT_EQ(Colours(c), before);
  EXPECT_EQ(c.HelperX(2)->ColorScale(), 0x0000C2u);
  EXPECT_EQ(c.HelperY(16)->Font()->Color(), 0xC0C010u);
  EXPECT_EQ(c.Paints(), paints);
}

TEST(ChartOutputs, WholeControlCopyIsThePaintedPictureWithCrossHairsOnlyWhenAsked) {
  TOutputChart c;
  c.SetItems({Line(10, 10, 200, 130, clRed)});
  c.CrossHair()->SetMode(chVert);
  c.CrossHair()->SetLineType(psSolid);
  c.CrossHair()->SetPosX(105);
  TBitmap screen;
  c.PaintTo(screen);

  TBitmap copy, plain;
  c.CopyToBitmap(&copy, false, true);
  EXPECT_TRUE(Empty(DifferingBounds(screen, copy, Rect(0, 0, 280, 200))));
  c.CopyToBitmap(&plain, false);
  const TRect differs = DifferingBounds(screen, plain, Rect(0, 0, 280, 200));
  EXPECT_EQ(differs, Rect(155, 21, 156, 156)) << "only the crosshair's column";
}

TEST(ChartOutputs, DataAreaOutputsWithCrossHairsGiveTheSamePicture) {
  TOutputChart c;
  c.SetItems({Line(10, 10, 200, 130, clRed)});
  c.CrossHair()->SetMode(chBoth);
  c.CrossHair()->SetLineType(psSolid);
  c.CrossHairSetPos(1, 105, 70);
  c.CopyToClipboardDAOnly(false, true);
  TBitmap fromClipboard, direct;
  ASSERT_TRUE(Clipboard()->GetBitmap(fromClipboard));
  c.CopyToBitmapDAOnly(&direct, false, true);
  ASSERT_EQ(direct.Width(), 207);
  ASSERT_EQ(direct.Height(), 137);
  EXPECT_TRUE(Empty(DifferingBounds(fromClipboard, direct, Rect(0, 0, 207, 137))));
  // The crosshair at its place within the data area: control pixel (155, 86).
  EXPECT_EQ(PixelAt(direct, 105, 30), 0x0000FFu);
  EXPECT_EQ(PixelAt(direct, 30, 66), 0x0000FFu);
  EXPECT_EQ(PixelAt(direct, 0, 66), 0x800000u) << "the frame";
  TBitmap without;
  c.CopyToBitmapDAOnly(&without, false);
  EXPECT_EQ(PixelAt(without, 30, 66), 0xE0F0F0u);
}

TEST(ChartOutputs, BlackWhiteClipboardCopyRestoresEveryColourWithoutARepaint) {
  TOutputChart c;
  c.SetItems({Line(10, 10, 200, 130, clRed)});
  c.SetSuppressPaint(true);
  const std::vector<TColor> before = Colours(c);
  const Integer paints = c.Paints();
  c.CopyToClipboard(true);
  EXPECT_EQ(Colours(c), before);
  EXPECT_FALSE(c.SuppressPaint());
  EXPECT_EQ(c.Paints(), paints);

  TBitmap copy;
  ASSERT_TRUE(Clipboard()->GetBitmap(copy));
  ASSERT_EQ(copy.Width(), 280);
  EXPECT_EQ(PixelAt(copy, 5, 5), 0xFFFFFFu) << "window";
  EXPECT_EQ(PixelAt(copy, 100, 100), 0xFFFFFFu) << "data area";
  EXPECT_EQ(PixelAt(copy, 50, 100), 0u) << "frame";
  EXPECT_EQ(PixelAt(copy, 278, 100), 0xC0C0C0u) << "shadow";
  // The item is drawn in black; the chart's bitmap keeps the output until the next repaint.
  EXPECT_EQ(testsupport::CountPixels(copy, clRed), 0);
  EXPECT_GT(testsupport::CountPixels(copy, 0), 0);
  EXPECT_TRUE(Empty(DifferingBounds(copy, c.ChartBitmap(), Rect(0, 0, 280, 200))));
}

TEST(ChartOutputs, BitmapCopiesWithoutATargetChangeNothing) {
  for (const bool suppressed : {true, false}) {
    TOutputChart c;
    c.SetSuppressPaint(suppressed);
    const Integer paints = c.Paints();
    c.CopyToBitmap(nullptr, true, true);
    c.CopyToBitmapDAOnly(nullptr, true);
    EXPECT_EQ(c.SuppressPaint(), suppressed);
    EXPECT_EQ(c.Paints(), paints);
  }
}

TEST(ChartOutputs, BmpFileNameKeepsTheFolderAndCutsTheNameAtItsFirstDot) {
  testsupport::TempDir dir;
  std::filesystem::create_directory(dir.File("dir.b"));
  TOutputChart c;
  TBitmap expected;
  c.CopyToBitmap(&expected, false);
  const std::string longTail(300, 'x');
  struct TCase {
    std::string Given, Written;
  } cases[] = {
      {"chart.v1.png", "chart.bmp"},
      {"dir.b/chart", "dir.b/chart.bmp"},
      {"dir.b/chart.", "dir.b/chart.bmp"},
      {"dir.b/.hidden", "dir.b/.bmp"},
      {"a." + longTail, "a" + longTail.substr(254) + ".bmp"},
  };
  for (const TCase& k : cases) {
    c.CopyToBMP(dir.File(k.Given), false);
    TBitmap written;
    ASSERT_NO_THROW(written.LoadFromFile(dir.File(k.Written))) << k.Given;
    EXPECT_TRUE(Empty(DifferingBounds(expected, written, Rect(0, 0, 280, 200)))) << k.Given;
  }
  for (const auto& e : std::filesystem::directory_iterator(dir.File("dir.b")))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// The items and texts of a vector picture: the SVG document is read as text.
TEST(ChartOutputs, VectorPictureHoldsFrameAxesLabelsAndItemsClippedToTheDataArea) {
  TOutputChart c;
  c.SetCaption("Spectra");
  c.ScalePropsX(1)->SetCaption("Wavenumber");
  c.SetItems({Line(10, 10, 400, 130, clRed)});
  c.AddTextLabel(100, 100, clBlue, "peak", 0);
  c.CrossHair()->SetMode(chBoth);
  Clipboard()->Clear();
  c.CopyToClipBoardWMF(false);
  ASSERT_TRUE(Clipboard()->HasFormat(CF_SVG));
  const std::string svg = Clipboard()->AsSvg();
  ASSERT_FALSE(svg.empty());
  EXPECT_NE(svg.find("viewBox=\"0 0 280 200\""), std::string::npos);
  for (const char* text : {">Spectra<", ">Wavenumber<", ">peak<", ">100<"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  // Window, frame and axis colours; the red item inside the group clipped to the data area.
  for (const char* colour : {"#906030", "#000080", "#c10000", "#0000ff"})
    EXPECT_NE(svg.find(colour), std::string::npos) << colour;
  EXPECT_NE(svg.find("<rect x=\"50\" y=\"20\" width=\"207\" height=\"137\"/>"), std::string::npos);
  const std::size_t group = svg.find("clip-path=\"url(#");
  const std::size_t red = svg.find("stroke=\"#ff0000\"");
  ASSERT_NE(red, std::string::npos);
  EXPECT_LT(group, red);
  EXPECT_EQ(svg.find("#ff0000", svg.find("</g>\n", red)), std::string::npos) << "red only inside the clip";

  c.CopyToClipBoardWMF(true);
  const std::string bw = Clipboard()->AsSvg();
  EXPECT_EQ(bw.find("#ff0000"), std::string::npos);
  EXPECT_EQ(bw.find("#906030"), std::string::npos);
  EXPECT_NE(bw.find(">peak<"), std::string::npos);
}

// The data area of the vector outputs, rasterised at 1:1 and magnified, has the screen's pixels: the background
// image over the data area (its size: no smoothing shows), outlined and framed rectangles without a seam inside
// their outline, a run of lines, the grid's points and the frame on all four sides.
TEST(ChartOutputs, VectorOutputsShowTheScreensDataArea) {
  testsupport::TempDir dir;
  {
    TBitmap image;
    testsupport::Clear(image, 207, 137, 0x70B0E0);
    image.SaveToFile(dir.File("bg.bmp"));
  }
  TOutputChart c;
  c.BackGroundImg()->SetIncludePath(true);
  c.BackGroundImg()->SetFillMode(bfStretch);
  c.BackGroundImg()->SetName(dir.File("bg.bmp"));
  c.SetGrid(gsPoints, 25, 25, 0x205020);
  TrcChartItem rect = Line(20, 120, 60, 90, clBlue);
  rect.ItemKind = tkRect;
  rect.FillColor = clYellow;
  TrcChartItem frame = Line(110, 40, 150, 70, clBlack);
  frame.ItemKind = tkRectFrame;
  frame.FillColor = 0xC0FFC0;
  frame.FrameStyle = fsRaised;
  frame.HiLightColor = clWhite;
  frame.ShadowColor = clGray;
  std::vector<TrcChartItem> items{rect, frame, Line(30, 20, 0, 0, clRed)};
  items.back().ItemKind = tkMoveTo;
  for (Integer x = 31; x <= 180; ++x) {
    items.push_back(Line(x, 20, 0, 0, clRed));
    items.back().ItemKind = tkLineto;
  }
  c.SetItems(items);
  const TRect area = Rect(50, 20, 257, 157);
  TBitmap screen;
  c.CopyToBitmap(&screen, false);

  Clipboard()->Clear();
  c.CopyToClipBoardWMF(false);
  for (const Integer zoom : {1, 8}) {
    TBitmap raster;
    ASSERT_TRUE(testsupport::RasterizeSvg(Clipboard()->AsSvg(), zoom, raster));
    std::string report;
    EXPECT_EQ(testsupport::Mismatches(screen, area, raster, {double(zoom)}, 8, &report), 0) << zoom << "\n" << report;
  }

  Printer()->SetFileName(dir.File("chart.pdf"));
  TPoint origin;
  c.OnBefRenderData = [&](TObject*, TCanvas* Canvas, Integer, Integer) { origin = Canvas->MappingOrigin(); };
  c.PrintIt(1, false);
  const double s = 600.0 / 96;
  const TRect crop = Rect(origin.X + Integer(s * area.Left), origin.Y + Integer(s * area.Top),
                          origin.X + Integer(s * area.Right) + 1, origin.Y + Integer(s * area.Bottom) + 1);
  TBitmap raster;
  ASSERT_TRUE(testsupport::RasterizePdf(dir.File("chart.pdf"), 600, crop, raster));
  std::string report;
  const testsupport::TRasterPlacement at{s, double(origin.X - crop.Left), double(origin.Y - crop.Top), 1};
  EXPECT_EQ(testsupport::Mismatches(screen, area, raster, at, 8, &report), 0) << report;
}

// What the printer's canvas is set to while the display list is drawn.
struct TPrintSeen {
  double Scale = 0;
  TPoint Origin;
  TRect Clip;
  std::string Title;
  Integer PageWidth = 0;
};

TEST(ChartOutputs, PrintItMapsTheChartScaledAndCentredAndClipsTheDataArea) {
  testsupport::TempDir dir;
  Printer()->SetFileName(dir.File("chart.pdf"));
  struct TCase {
    double ScaleF;
    std::string Caption, Title;
    double Scale;
    Integer Width, Left, Top, Right, Bottom;
  } cases[] = {
      // 280 screen pixels at 600/96 device pixels each: 280/96 inch wide.
      {1.0, "", "Chart1", 6.25, 1750, 312, 125, 1606, 981},
      {1.5, "Spectra", "Spectra", 9.375, 2625, 469, 188, 2409, 1472},
  };
  for (const TCase& k : cases) {
    TOutputChart c;
    c.SetCaption(k.Caption);
    TPrintSeen seen;
    c.OnBefRenderData = [&](TObject*, TCanvas* Canvas, Integer, Integer) {
      seen = {Canvas->MappingScaleX(), Canvas->MappingOrigin(), Canvas->ClipRect(), Printer()->Title(),
              Printer()->PageWidth()};
      EXPECT_EQ(Canvas->MappingScaleY(), Canvas->MappingScaleX());
    };
    std::vector<testsupport::TRecordedCall> texts;
    {
      testsupport::TCanvasRecorder rec(*Printer()->Canvas());
      c.PrintIt(k.ScaleF, false);
      texts = rec.Of(TCanvasOp::TextOut);
    }
    // The caption at its screen size in the chart's pixels, which the mapping enlarges.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].Text, k.Caption);
    EXPECT_EQ(texts[0].FontHeight, c.Font()->Height());
    ASSERT_GT(seen.PageWidth, k.Width);
    const Integer ox = (seen.PageWidth - k.Width) / 2;
    EXPECT_EQ(seen.Title, k.Title);
    EXPECT_DOUBLE_EQ(seen.Scale, k.Scale);
    EXPECT_EQ(seen.Origin, (TPoint{ox, 300}));
    EXPECT_EQ(seen.Clip, Rect(ox + k.Left, 300 + k.Top, ox + k.Right, 300 + k.Bottom)) << k.ScaleF;
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_EQ(Printer()->Canvas()->MappingScaleX(), 1.0);
    EXPECT_EQ(testsupport::ReadAllBytes(dir.File("chart.pdf")).substr(0, 5), "%PDF-");
  }
}

TEST(ChartOutputs, FailedOutputRestoresColoursFlagsAndTheAxesCanvasAndPassesTheErrorOn) {
  testsupport::TempDir dir;
  const std::function<void(TRenderEvent&)> noEvent = [](TRenderEvent&) {};
  const std::function<void(TRenderEvent&)> raising = [](TRenderEvent& E) {
    E = [](TObject*, TCanvas*, Integer, Integer) { throw EInOutError("device gone", 5); };
  };
  struct TCase {
    const char* Name;
    std::string PrinterFile;
    std::function<void(TRenderEvent&)> Event;
    std::function<void(TOutputChart&)> Output;
  } cases[] = {
      {"unwritable BMP", dir.File("p.pdf"), noEvent,
       [&](TOutputChart& c) { c.CopyToBMP(dir.File("no/such/chart.png"), true); }},
      {"no printer file", dir.File("no/such/p.pdf"), noEvent, [](TOutputChart& c) { c.PrintIt(1, true); }},
      {"printing", dir.File("p.pdf"), raising, [](TOutputChart& c) { c.PrintIt(1, true); }},
      {"vector picture", dir.File("p.pdf"), raising, [](TOutputChart& c) { c.CopyToClipBoardWMF(true); }},
      {"clipboard bitmap", dir.File("p.pdf"), raising, [](TOutputChart& c) { c.CopyToClipboard(true, true); }},
  };
  for (const TCase& k : cases) {
    TOutputChart reference;
    TBitmap expected, after;
    reference.PaintTo(expected);

    TOutputChart c;
    c.SetSuppressPaint(true);
    Printer()->SetFileName(k.PrinterFile);
    k.Event(c.OnDataRendered);
    const std::vector<TColor> before = Colours(c);
    const Integer paints = c.Paints();
    EXPECT_THROW(k.Output(c), EInOutError) << k.Name;
    EXPECT_EQ(Colours(c), before) << k.Name;
    EXPECT_FALSE(c.SuppressPaint()) << k.Name;
    EXPECT_EQ(c.Paints(), paints) << k.Name;
    EXPECT_FALSE(Printer()->Printing()) << k.Name;
    EXPECT_FALSE(std::filesystem::exists(dir.File("p.pdf"))) << k.Name;
    // The axes draw into the chart's own picture again.
    c.OnDataRendered = nullptr;
    c.PaintTo(after);
    EXPECT_TRUE(Empty(DifferingBounds(expected, after, Rect(0, 0, 280, 200)))) << k.Name;
  }
}

}  // namespace
