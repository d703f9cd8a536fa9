#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "suite/visual/KRD_ColorScale.h"
#include "tests/support/pixels.h"

namespace {

using testsupport::PixelAt;

constexpr TColor Low = 0x0000FF;   // palette entries 1..500
constexpr TColor High = 0xFF0000;  // palette entries 501..1000
constexpr TColor Silver = 0xC0C0C0;

// A painted colour scale whose palette has two halves, without cross-hair.
struct TwoColorBar {
  TColorScale c{nullptr};
  TwoColorBar() {
    c.SetSuppressPaint(true);
    for (Integer k = 1; k <= 1000; ++k) c.ColorArray->SetColorElem(k, k <= 500 ? Low : High);
    c.CrossHair()->SetMode(chOff);
  }
  // The colour of the bar at value V, 10 pixels into the bar across it.
  TColor At(double V) {
    c.SetSuppressPaint(false);
    TBitmap out;
    c.CopyToBitMap(&out, -1, -1);
    const Integer p = c.ValueToPixel(V);
    return c.Orientation() == csoHorizontal ? PixelAt(out, p, c.MarginTop() + 10)
                                            : PixelAt(out, c.MarginLeft() + 10, p);
  }
};

TEST(ColorScalePaint, BarColoursFollowTheColourRangeInBothOrientations) {
  struct Case {
    double colorLow, colorHigh;
    bool extend;
    double value;
    TColor color;
  } cases[] = {
      {-10, 10, false, -5, Low}, {-10, 10, false, 5, High},
      // A colour range beyond the scale range is cut off, not squeezed.
      {0, 40, false, 5, Low},    {0, 40, false, -5, Silver}, {0, 40, true, -5, Low},
      // A narrower colour range with its end colours extended over the rest of the bar.
      {-5, 5, true, -8, Low},    {-5, 5, true, 8, High},     {-5, 5, false, 8, Silver},
  };
  for (TColScaleOrientation orientation : {csoHorizontal, csoVertical}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << orientation << ": " << k.colorLow << ".." << k.colorHigh << " extend "
                                      << k.extend << " at " << k.value);
      TwoColorBar b;
      if (orientation == csoVertical) b.c.SetBounds(0, 0, 80, 300);
      b.c.SetOrientation(orientation);
      b.c.SetColorHigh(k.colorHigh);
      b.c.SetColorLow(k.colorLow);
      b.c.SetExtendColors(k.extend);
      EXPECT_EQ(b.At(k.value), k.color);
    }
  }
}

TEST(ColorScalePaint, FrameAxisCrossHairAndRenderEvent) {
  TwoColorBar b;
  TColorScale& c = b.c;
  c.SetColorOfScale(0x00FF00);
  c.CrossHair()->SetMode(chBoth);
  c.CrossHair()->SetLineType(psSolid);
  c.CrossHair()->SetPosX(5);
  TCanvas* rendered = nullptr;
  c.OnDataRendered = [&](TObject*, TCanvas* Canvas) { rendered = Canvas; };
  c.SetSuppressPaint(false);
  TBitmap out;
  c.CopyToBitMap(&out, -1, 0);
  ASSERT_EQ(out.Width(), 300);
  ASSERT_EQ(out.Height(), 75);
  ASSERT_NE(rendered, nullptr);
  EXPECT_NE(rendered, c.Canvas());

  EXPECT_EQ(PixelAt(out, 16, 20), 0x00FF00);  // the rectangle round the bar
  // The axis along the lower edge of the bar (y = 75 - 22), with the tick at 0 seven pixels down.
  const Integer zero = c.ValueToPixel(0);
  EXPECT_EQ(PixelAt(out, zero, 59), 0x00FF00);
  EXPECT_EQ(PixelAt(out, zero, 60), Silver);
  // The cross-hair across the bar.
  const Integer five = c.ValueToPixel(5);
  EXPECT_EQ(PixelAt(out, five, 20), 0x0000FF);
  EXPECT_EQ(PixelAt(out, five + 1, 20), High);
  // The control shows the same picture.
  EXPECT_EQ(c.Canvas()->Pixels(five, 20), 0x0000FF);
}

TEST(ColorScalePaint, SuppressedScaleDoesNotPaint) {
  TwoColorBar b;
  int paints = 0;
  b.c.OnDataRendered = [&](TObject*, TCanvas*) { ++paints; };
  b.c.SetCaption("x");
  b.c.ColorArray->SetColorElem(3, 0);
  EXPECT_EQ(paints, 0);
  b.c.SetSuppressPaint(false);
  EXPECT_EQ(paints, 1);
  b.c.ColorArray->SetColorElem(3, 1);
  EXPECT_EQ(paints, 2);
}

TEST(ColorScalePaint, CopyToBitMapAtAPositionKeepsTheTargetSize) {
  TwoColorBar b;
  b.c.SetSuppressPaint(false);
  TBitmap target;
  testsupport::Clear(target, 400, 100, 0x123456);
  b.c.CopyToBitMap(&target, 50, 10);
  b.c.CopyToBitMap(nullptr, 0, 0);
  EXPECT_EQ(target.Width(), 400);
  EXPECT_EQ(PixelAt(target, 49, 30), 0x123456);
  EXPECT_EQ(PixelAt(target, 50 + 100, 10 + 70), Silver);
}

}  // namespace

namespace {

TEST(ColorScalePaint, BarFrameCaptionAndCrossHairAreDrawnInTheirOrderAtTheirPlaces) {
  TwoColorBar b;
  TColorScale& c = b.c;
  c.SetFrameStyle(fsNone);
  c.SetColorOfScale(0x00FF00);
  c.SetCaption("Colours");  // over the bar's upper left corner
  c.CrossHair()->SetMode(chBoth);
  c.CrossHair()->SetLineType(psSolid);
  c.CrossHair()->SetPosX(5);
  c.SetSuppressPaint(false);
  TBitmap out;
  c.CopyToBitMap(&out, -1, -1);

  // Everything above the axis line's row, drawn with the canvas in the control's order.
  TBitmap ref;
  testsupport::Clear(ref, 300, 75, Silver);
  TCanvas* r = ref.Canvas();
  const Integer lo = c.ValueToPixel(-10), hi = c.ValueToPixel(10);
  ASSERT_EQ(lo, 16);
  ASSERT_EQ(hi, 283);
  for (Integer x = lo; x <= hi; ++x) {
    const auto entry = std::clamp(static_cast<Integer>(std::nearbyint((x - lo) * 1000.0 / (hi - lo))), 1, 1000);
    r->Pen()->SetColor(entry <= 500 ? Low : High);
    r->MoveTo(x, 8);
    r->LineTo(x, 75 - 22);
  }
  r->Pen()->SetColor(0x00FF00);
  r->Brush()->SetStyle(bsClear);
  r->Rectangle(16, 8, 300 - 16, 75 - 22 + 1);
  r->SetFont(c.Font());
  r->Font()->SetSize(12);
  r->Font()->SetStyle(TFontStyles{fsBold});
  r->Font()->SetColor(0);
  r->TextOut(10, 10, "Colours");
  const Integer five = c.ValueToPixel(5);
  r->Pen()->SetColor(0x0000FF);
  r->MoveTo(five, 8 + 1);
  r->LineTo(five, 75 - 22);
  EXPECT_EQ(testsupport::DifferingBounds(out, ref, Rect(0, 0, 300, 75 - 22 + 1)), TRect());
}

}  // namespace
