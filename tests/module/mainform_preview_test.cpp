// The layer preview of the main window: its two controls, the set-up of a load, the value of each pivot, the
// picture, and what happens while it renders.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/timer.h"
#include "tests/gen/jcamp_image.h"
#include "tests/module/mainform_fixture.h"
#include "tests/support/pixels.h"

namespace {

using testsupport::PixelAt;
using testsupport::WriteAllBytes;

// Ordinate of point k (1-based) of spectrum s (1-based).
using TValues = std::function<Integer(Integer s, Integer k)>;

// The main window after its start-up, shown, so that the preview paints.
class MainFormPreview : public testsupport::MainFormTest {
protected:
  MainFormPreview() {
    Create();
    Form->Show();
    Dialogs.OnShowModal = [this](TForm& Box) {
      const auto* text = dynamic_cast<const TLabel*>(Box.FindComponent("Message"));
      Refusal = text != nullptr ? text->Caption() : "(no message)";
      Box.SetModalResult(mrOk);
    };
  }

  // A JCAMP-DX image file of Spectra spectra of Points points, ordinates as Values gives them times YFactor,
  // one point per table line in the sign-joined form.
  std::string Write(Integer Spectra, Integer Points, const TValues& Values, const std::string& YFactor = "1") {
    std::string t = "##TITLE=image\r\n##JCAMP-DX=4.24\r\n##DATA TYPE=LINK\r\n##BLOCKS=" + std::to_string(Spectra) +
                    "\r\n##END=\r\n";
    for (Integer s = 1; s <= Spectra; ++s) {
      t += "##TITLE=pixel " + std::to_string(s) + "\r\n##JCAMP-DX=4.24\r\n##DATA TYPE=INFRARED SPECTRUM\r\n";
      t += "##FIRSTX=1000\r\n##LASTX=" + std::to_string(1000 - 2 * (Points - 1)) +
           "\r\n##DELTAX=-2\r\n##YFACTOR=" + YFactor + "\r\n##NPOINTS=" + std::to_string(Points) +
           "\r\n##XYDATA=(X++(Y..Y))\r\n";
      for (Integer k = 1; k <= Points; ++k)
        t += std::to_string(1000 - 2 * (k - 1)) + (Values(s, k) < 0 ? "" : "+") + std::to_string(Values(s, k)) + "\r\n";
      t += "##END=\r\n";
    }
    WriteAllBytes(Dir.File("img.dx"), t);
    return Dir.File("img.dx");
  }
  void Load(const std::string& FileName) {
    Dialogs.OpenFileName = FileName;
    Form->SButLoadRawData->Click();
    ASSERT_GT(Form->DataList->NrOfColumns(), 0) << Refusal;
  }
  void ClickLayout(Integer Item) {
    Form->CLBoxGeom->SetItemIndex(Item);
    Form->CLBoxGeom->Click();
  }
  // The user sets the layer as an edit of the control does: the value, then its change notice.
  void ChooseLayer(Integer Layer) {
    Form->NIOLayer->SetValue(Layer);
    Form->NIOLayer->Changed();
  }
  // Every pivot of the grid holds the value of its pixel in the layout in force, at Layer; a layout of one
  // pixel per row or one row has two pivots over that one pixel.
  void ExpectPivotsShow(Integer Layer) {
    const TContourPlot& p = *Form->CPlot;
    for (Integer px = 1; px <= p.NumPivotsX(); ++px)
      for (Integer py = 1; py <= p.NumPivotsY(); ++py) {
        const Integer col = std::min(px, Form->ncols), row = std::min(py, Form->nrows);
        ASSERT_EQ(p.PivotMat(px, py), Form->DataList->GetVal((row - 1) * Form->ncols + col, Layer)) << px << "," << py;
      }
  }
  // Counts the calls of the preview's value handler, which stays the window's own.
  void CountPivotCalls() {
    TEstimateZValEvent own = Form->CPlot->OnEstimateZVal;
    Form->CPlot->OnEstimateZVal = [this, own](TObject* S, double x, double y, Integer px, Integer py, double& z,
                                              Byte& m) {
      ++PivotCalls;
      own(S, x, y, px, py, z, m);
    };
  }

  Integer PivotCalls = 0;
  std::string Refusal;
};

TEST_F(MainFormPreview, TheControlsBeforeALoad) {
  const TNumIO2& n = *Form->NIOLayer;
  EXPECT_EQ(n.LeftText(), "Spectral Layer");
  EXPECT_EQ(n.InputFormat(), itInt);
  EXPECT_EQ(n.RangeLow(), 0);
  EXPECT_EQ(n.RangeHigh(), 1000);
  EXPECT_EQ(n.Value(), 5);
  EXPECT_TRUE(n.ButVisible());
  EXPECT_EQ(n.ButIncrem(), 1);
  EXPECT_TRUE(n.GaugeVisible());

  const TContourPlot& p = *Form->CPlot;
  EXPECT_EQ(p.Width(), 288);
  EXPECT_EQ(p.Height(), 259);
  EXPECT_EQ(p.Caption(), "Raw Image");
  EXPECT_EQ(p.PlotMode(), cpmColorSurface);
  EXPECT_EQ(p.MouseAction(), maNone);
  EXPECT_EQ(p.IsoLow(), -1);
  EXPECT_EQ(p.IsoHigh(), 0.001);
  EXPECT_EQ(p.IsoDist(), 0.0001);
  for (const TScaleProps* s : {static_cast<const TScaleProps*>(p.ScaleX()), static_cast<const TScaleProps*>(p.ScaleY())}) {
    EXPECT_EQ(s->RangeLow(), 1);
    EXPECT_EQ(s->RangeHigh(), 10);
    EXPECT_EQ(s->DecPlaces(), 0);
    EXPECT_EQ(s->MinRange(), 1e-10);
  }
  EXPECT_EQ(p.MarginLeft(), 50);
  EXPECT_EQ(p.MarginRight(), 20);
  EXPECT_EQ(p.MarginTop(), 20);
  EXPECT_EQ(p.MarginBottom(), 22);
  // The pivot resolution, written last, gives the grid: 305 div 5 + 1 on the data area's longer side (218 x 217).
  EXPECT_EQ(p.NumPivotsX(), 62);
  EXPECT_EQ(p.NumPivotsY(), 62);

  // Translation leaves the two texts alone.
  Form->FormShow(Form.get());
  EXPECT_EQ(n.LeftText(), "Spectral Layer");
  EXPECT_EQ(p.Caption(), "Raw Image");
}

TEST_F(MainFormPreview, ALoadSetsTheIsoRangeAndTheLayerOfTheFirstMaximum) {
  const struct {
    const char* Name;
    Integer Spectra, Points;
    TValues Values;
    double IsoLow, IsoHigh, IsoDist;
    Integer Layer;
    std::string YFactor = "1";
  } cases[] = {
      // The largest value in spectrum 5 at point 17 and in spectrum 2 at point 30: spectrum 2 comes first.
      {"two maxima", 6, 40, [](Integer s, Integer k) { return (s == 5 && k == 17) || (s == 2 && k == 30) ? 90 : s - k; },
       -39, 90, 12.9, 30},
      {"constant spectra", 4, 3, [](Integer, Integer) { return 7; }, 3.5, 10.5, 0.7, 1},
      {"constant zero", 4, 3, [](Integer, Integer) { return 0; }, -0.5, 0.5, 0.1, 1},
      // Every value below the maximum's start value -1.7e38, so no cell gives the maximum: the layer is that of
      // the cell nearest to -1.7e38, the largest one (-1e300 in spectrum 3 at point 4).
      {"all values below the maximum's start", 4, 5, [](Integer s, Integer k) { return s == 3 && k == 4 ? -1 : -2; },
       -2e300, -1.7e38, 2e299, 4, "1E300"},
      // 10 x 1e308 overflows to infinity in spectrum 2 at point 3: no cell lies within 1.7e308 of an infinite
      // maximum, so the search finds none and the layer is 0, which shows 0 everywhere.
      {"an infinite value", 4, 5, [](Integer s, Integer k) { return s == 2 && k == 3 ? 10 : 0; }, 0,
       std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0, "1E308"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Load(Write(c.Spectra, c.Points, c.Values, c.YFactor));
    EXPECT_EQ(Form->CPlot->IsoLow(), c.IsoLow);
    EXPECT_EQ(Form->CPlot->IsoHigh(), c.IsoHigh);
    EXPECT_DOUBLE_EQ(Form->CPlot->IsoDist(), c.IsoDist);
    EXPECT_EQ(Form->NIOLayer->RangeLow(), 1);
    EXPECT_EQ(Form->NIOLayer->RangeHigh(), c.Points);
    EXPECT_EQ(Form->NIOLayer->IntegerValue(), c.Layer);
    EXPECT_FALSE(Form->CPlot->InvalidDataBmp()) << "the preview was drawn";
    ExpectPivotsShow(c.Layer);
  }
}

// Scales and grid follow every layout; each pivot reads its pixel: spectrum (y - 1) x ncols + x. A one-pixel axis
// runs from 1 less the scale's smallest span to 1; the next layout's axis is exactly its own again.
TEST_F(MainFormPreview, EachLayoutGetsOnePivotPerPixel) {
  Load(Write(6, 4, [](Integer s, Integer k) { return 10 * s + k; }));  // items 1x6, 2x3, 3x2, 6x1
  constexpr double OnePixelLow = 1 - 1e-10;
  const struct {
    Integer Item, PivotsX, PivotsY;
    double XLow, XHigh, YLow, YHigh;
  } layouts[] = {{2, 3, 2, 1, 3, 1, 2},           {3, 6, 2, 1, 6, OnePixelLow, 1}, {1, 2, 3, 1, 2, 1, 3},
                 {0, 2, 6, OnePixelLow, 1, 1, 6}, {2, 3, 2, 1, 3, 1, 2}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.Item);
    ClickLayout(l.Item);
    const TContourPlot& p = *Form->CPlot;
    EXPECT_EQ(p.ScaleX()->RangeLow(), l.XLow);
    EXPECT_EQ(p.ScaleX()->RangeHigh(), l.XHigh);
    EXPECT_EQ(p.ScaleY()->RangeLow(), l.YLow);
    EXPECT_EQ(p.ScaleY()->RangeHigh(), l.YHigh);
    EXPECT_EQ(p.NumPivotsX(), l.PivotsX);
    EXPECT_EQ(p.NumPivotsY(), l.PivotsY);
    EXPECT_FALSE(p.InvalidDataBmp());
    ExpectPivotsShow(4);  // the layer of the largest value
  }
  // 3x2: spectrum 4 at pixel (1, 2).
  ClickLayout(2);
  EXPECT_EQ(Form->CPlot->PivotMat(1, 2), 44);
  // One pixel per row: both pivot columns show the pixel.
  ClickLayout(0);
  for (Integer py = 1; py <= 6; ++py) {
    EXPECT_EQ(Form->CPlot->PivotMat(1, py), 10 * py + 4);
    EXPECT_EQ(Form->CPlot->PivotMat(2, py), 10 * py + 4);
  }
}

TEST_F(MainFormPreview, AChangedLayerRedrawsThePreview) {
  Load(Write(6, 4, [](Integer s, Integer k) { return 10 * s + k; }));
  const struct {
    Integer Layer;
    double Pixel12;  // the value at pixel (1, 2) of the 2x3 layout: spectrum 3
  } layers[] = {{2, 32}, {1, 31}, {5, 0}, {1000, 0}, {0, 0}, {-3, 0}, {4, 34}};
  for (const auto& l : layers) {
    SCOPED_TRACE(l.Layer);
    ChooseLayer(l.Layer);
    EXPECT_FALSE(Form->CPlot->InvalidDataBmp());
    EXPECT_EQ(Form->CPlot->PivotMat(1, 2), l.Pixel12);
    if (l.Pixel12 == 0) {
      // A layer beyond the spectra: 0 everywhere.
      EXPECT_EQ(Form->CPlot->MaxPivot(), 0);
      EXPECT_EQ(Form->CPlot->MinPivot(), 0);
    }
  }
}

// The value handler takes the pixels per row from the layout in force, also when the list's item index is not
// in step with it (as while a layout is being applied) or lies outside the list.
TEST_F(MainFormPreview, ThePivotValueFollowsTheLayoutInForceNotTheListIndex) {
  Load(Write(6, 4, [](Integer s, Integer k) { return 10 * s + k; }));
  ClickLayout(2);  // 3x2
  for (const Integer index : {-1, 0, 3, 17}) {
    SCOPED_TRACE(index);
    Form->CLBoxGeom->SetItemIndex(index);
    double z = -1;
    Byte mask = 7;
    Form->CPlotEstimateZVal(Form->CPlot, 1, 2, 1, 2, z, mask);
    EXPECT_EQ(z, 44);
    EXPECT_EQ(mask, 7);
  }
  // Positions beyond the image and beyond any integer read 0.
  for (const double x : {4.0, -1e300, 1e300}) {
    double z = -1;
    Byte mask = 0;
    Form->CPlotEstimateZVal(Form->CPlot, x, 2, 1, 2, z, mask);
    EXPECT_EQ(z, 0) << x;
  }
}

// A 4 x 4 image whose pixel (3, 2) is bright in layer 2: its place shows in the top colours of the palette, the
// other inner pixels in the bottom ones (image row 1 lies at the bottom; a mirrored or transposed picture would
// put the bright one at another inner pixel).
TEST_F(MainFormPreview, TheBrightPixelShowsAtItsPlace) {
  Load(Write(16, 3, [](Integer s, Integer k) { return s == 7 && k == 2 ? 1000 : 10 + s + k; }));
  ClickLayout(2);  // 4x4
  ASSERT_EQ(Form->NIOLayer->IntegerValue(), 2);
  TContourPlot& p = *Form->CPlot;
  TBitmap picture;
  p.CopyToBitmapDAOnly(&picture, false);
  const Integer n = p.IsoColors->Size();
  const auto entryOf = [&](TColor c) {
    for (Integer i = 1; i <= n; ++i)
      if ((p.IsoColors->GetColorElem(i) & 0xFFFFFF) == (c & 0xFFFFFF)) return i;
    return Integer{0};
  };
  for (Integer x = 2; x <= 3; ++x)
    for (Integer y = 2; y <= 3; ++y) {
      SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
      Integer cx = 0, cy = 0;
      p.R2M(x, y, cx, cy);
      const Integer entry = entryOf(PixelAt(picture, cx - p.MarginLeft(), cy - p.MarginTop()));
      ASSERT_GT(entry, 0) << "not a colour of the palette";
      if (x == 3 && y == 2)
        EXPECT_GE(entry, n * 9 / 10);
      else
        EXPECT_LE(entry, n / 10);
    }
}

// While the preview renders, a load or an import cannot start; a layer or a layout chosen meanwhile is drawn
// once after the rendering. The plot's progress notice stands for the messages it serves.
TEST_F(MainFormPreview, ChangesMadeWhileThePreviewRendersAreDrawnOnceAfterIt) {
  Load(Write(6, 4, [](Integer s, Integer k) { return 10 * s + k; }));  // 2x3, layer 4
  CountPivotCalls();
  struct TSeen {
    bool Load, Import, Layouts;
  };
  std::vector<TSeen> seen;
  std::function<void()> meanwhile;
  int notices = 0;  // progress notices until meanwhile runs
  Form->CPlot->OnProgress = [&](TObject*, std::int32_t) {
    seen.push_back({Form->SButLoadRawData->Enabled(), Form->SButImportData->Enabled(), Form->CLBoxGeom->Enabled()});
    if (meanwhile && --notices == 0) std::exchange(meanwhile, nullptr)();
  };

  // Chosen after the first pivot column was asked with layer 3.
  notices = 2;
  meanwhile = [&] { ChooseLayer(2); };
  ChooseLayer(3);
  ExpectPivotsShow(2);
  EXPECT_EQ(PivotCalls, 2 * 6) << "the rendering, then one more for the layer chosen meanwhile";

  PivotCalls = 0;
  Integer callsBefore = 0;
  notices = 1;
  meanwhile = [&] {
    callsBefore = PivotCalls;
    ClickLayout(2);  // 3x2
  };
  ChooseLayer(1);
  EXPECT_EQ(Form->ncols, 3);
  EXPECT_EQ(Form->CPlot->NumPivotsX(), 3);
  ExpectPivotsShow(1);
  EXPECT_EQ(PivotCalls - callsBefore, 6) << "the new grid calculated once";
  EXPECT_FALSE(Form->CPlot->InvalidDataBmp());

  ASSERT_FALSE(seen.empty());
  for (const TSeen& s : seen) {
    EXPECT_FALSE(s.Load);
    EXPECT_FALSE(s.Import);
    EXPECT_TRUE(s.Layouts);
  }
  EXPECT_TRUE(Form->SButLoadRawData->Enabled());
  EXPECT_TRUE(Form->SButImportData->Enabled());
  EXPECT_TRUE(Form->CLBoxGeom->Enabled());
}

// A timer that is due at every message pump stands for the window's messages: they are served while the preview
// of a 128 x 128 image renders.
TEST_F(MainFormPreview, TheWindowServesItsMessagesWhileALargePreviewRenders) {
  Load(WriteJcampImageFile(Dir.File("big.dx"), 128, 128, 3));
  const Integer square = 7;  // 1x16384, 2x8192, ..., 128x128
  ASSERT_EQ(Form->CLBoxGeom->Items()->Strings(square), "128x128");

  Integer ticks = 0;
  Integer busyTicks = 0;
  TTimer pump(nullptr);
  pump.SetInterval(1);
  pump.OnTimer = [&](TObject*) {
    ++ticks;
    busyTicks += !Form->SButLoadRawData->Enabled();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  pump.SetEnabled(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ClickLayout(square);
  pump.SetEnabled(false);
  EXPECT_GE(busyTicks, 2);
  EXPECT_EQ(ticks, busyTicks) << "every tick came while the preview rendered";
  EXPECT_EQ(Form->CPlot->NumPivotsX(), 128);
  EXPECT_EQ(Form->CPlot->NumPivotsY(), 128);
  EXPECT_FALSE(Form->CPlot->InvalidDataBmp());
  EXPECT_TRUE(Form->SButLoadRawData->Enabled());
}

}  // namespace
