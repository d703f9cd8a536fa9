#include <gtest/gtest.h>

#include "suite/visual/KRD_Scale.h"
#include "tests/support/pixels.h"

namespace {

using testsupport::Clear;
using testsupport::InkBounds;
using testsupport::PixelAt;

constexpr TColor Ink = 0x0000C0;
constexpr TColor Back = 0x40A040;
constexpr TColor Paper = 0x123456;

// A 100 x 80 scale without labels or short ticks, so that only the axis line and major ticks are drawn.
void MakeBare(TScale& s, TScaleType Type) {
  s.SetBounds(0, 0, 100, 80);
  s.SetScaleType(Type);
  s.SetLabelType(ftNoFigs);
  s.SetShortTicks(false);
  s.SetColorScale(Ink);
  s.SetColorBackGnd(Back);
}

// A paper bitmap that the scale draws on at (30, 40), and the canvas OnAfterScaleRendered received.
struct ForeignPaper {
  TBitmap target;
  TCanvas* afterCanvas = nullptr;
  explicit ForeignPaper(TScale& s) {
    Clear(target, 300, 300, Paper);
    s.UseForeignCanvas(target.Canvas(), 30, 40);
    s.OnAfterScaleRendered = [this](TObject*, TCanvas* C) { afterCanvas = C; };
  }
};

TEST(ScalePaint, SuppressedScaleDrawsNothingUntilForced) {
  TScale s(nullptr);
  MakeBare(s, sctXB);
  TBitmap target;
  Clear(target, 300, 300, Paper);
  s.UseForeignCanvas(target.Canvas(), 0, 0);
  int events = 0;
  s.OnBeforeScaleRendered = [&](TObject*, TCanvas*) { ++events; };
  s.SetRangeLow(10);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(InkBounds(target, Paper), TRect());

  s.ForcePaint();
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(s.SuppressPaint());
  EXPECT_EQ(InkBounds(target, Paper), Rect(0, 0, 100, 80));
}

TEST(ScalePaint, HiddenHelperNeverDraws) {
  TScale s(nullptr);
  MakeBare(s, sctXB);
  s.SetIsHelperComponent(true);
  s.SetVisible(false);
  int events = 0;
  s.OnBeforeScaleRendered = [&](TObject*, TCanvas*) { ++events; };
  s.ForcePaint();
  EXPECT_EQ(events, 0);
}

TEST(ScalePaint, OpaqueScaleOnAForeignCanvasPutsItsFramedRectangleAtTheOffsets) {
  TScale s(nullptr);
  MakeBare(s, sctXB);
  ForeignPaper paper(s);
  TBitmap& target = paper.target;
  s.ForcePaint();
  EXPECT_EQ(InkBounds(target, Paper), Rect(30, 40, 130, 120));
  EXPECT_EQ(PixelAt(target, 30 + 50, 40 + 10), Back);
  // Lowered frame: grey outer top-left line.
  EXPECT_EQ(PixelAt(target, 30, 40 + 10), 0x808080);
  // Axis line at y = 80 - 20 - 1 from x = 20; major ticks 7 pixels up.
  EXPECT_EQ(PixelAt(target, 30 + 25, 40 + 59), Ink);
  EXPECT_EQ(PixelAt(target, 30 + 20, 40 + 53), Ink);
  EXPECT_EQ(PixelAt(target, 30 + 20, 40 + 52), Back);
  EXPECT_NE(paper.afterCanvas, nullptr);
  EXPECT_NE(paper.afterCanvas, target.Canvas());
  EXPECT_NE(paper.afterCanvas, s.Canvas());
  // The own canvas stays untouched.
  EXPECT_NE(s.Canvas()->Pixels(50, 10), Back);
}

TEST(ScalePaint, TransparentScaleOffsetsOnlyTheCoordinateAcrossTheAxis) {
  TScale s(nullptr);
  MakeBare(s, sctYL);
  s.SetTransparent(true);
  s.SetIsHelperComponent(true);
  ForeignPaper paper(s);
  TBitmap& target = paper.target;
  s.ForcePaint();
  // Axis line x = 30 + 20 from y = 20 to y = 80 - 20 - 1 (end left out); ticks 6 pixels to the right.
  EXPECT_EQ(InkBounds(target, Paper), Rect(50, 20, 56, 60));
  EXPECT_EQ(PixelAt(target, 50, 20), Ink);
  EXPECT_EQ(PixelAt(target, 50, 58), Ink);
  EXPECT_EQ(paper.afterCanvas, s.Canvas());

  Clear(target, 300, 300, Paper);
  s.SetShowBaseLine(false);
  s.ForcePaint();
  EXPECT_EQ(PixelAt(target, 50, 30), Paper);
  EXPECT_EQ(PixelAt(target, 50, 20), Ink);  // the tick at RangeHigh
}

TEST(ScalePaint, FrameStyleNoneLeavesTheBackgroundToTheEdge) {
  TScale s(nullptr);
  MakeBare(s, sctXT);
  s.SetFrameStyle(fsNone);
  s.HandleNeeded();
  TBitmap out;
  s.PaintTo(out);
  EXPECT_EQ(PixelAt(out, 0, 0), Back);
  EXPECT_EQ(PixelAt(out, 99, 79), Back);
  // sctXT: the axis line at y = 20, ticks 7 pixels downwards.
  EXPECT_EQ(PixelAt(out, 20, 20), Ink);
  EXPECT_EQ(PixelAt(out, 20, 26), Ink);
  EXPECT_EQ(PixelAt(out, 20, 27), Back);
}

}  // namespace
