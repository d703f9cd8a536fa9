#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/forms.h"
#include "platform/gui/virtual_keys.h"
#include "platform/qt/testing/input_injection.h"
#include "suite/visual/KRD_NumIO.h"
#include "tests/support/pixels.h"

namespace {

using testsupport::CountPixels;
using testsupport::PixelAt;


std::unique_ptr<TBitmap> Painted(TNumIO2& N) {
  auto out = std::make_unique<TBitmap>();
  N.PaintTo(*out);
  return out;
}

// The pixels of Color inside the box (x 38..113, y 3..21 with the default layout).
int InBox(const TBitmap& B, TColor Color) {
  int n = 0;
  for (Integer y = 3; y < 22; ++y)
    for (Integer x = 38; x < 114; ++x) n += PixelAt(B, x, y) == Color ? 1 : 0;
  return n;
}

TEST(NumIOPaint, OutOfRangeValueShowsTheWarningColours) {
  TNumIO2 n(nullptr);
  n.SetValue(500);
  auto in = Painted(n);
  EXPECT_EQ(PixelAt(*in, 40, 12), clWhite);
  EXPECT_GT(InBox(*in, clBlack), 0);
  EXPECT_EQ(InBox(*in, clRed), 0);

  n.SetValue(2000);
  auto out = Painted(n);
  EXPECT_EQ(PixelAt(*out, 40, 12), 0x88FFF0) << "the warning background, colour bytes only";
  EXPECT_GT(InBox(*out, clRed), 0);
  // The lowered frame: grey outline, dark inner line, light outer line.
  EXPECT_EQ(PixelAt(*out, 35, 10), clGray);
  EXPECT_EQ(PixelAt(*out, 36, 10), clBlack);
  EXPECT_EQ(PixelAt(*out, 60, 27), clWhite);
}

TEST(NumIOPaint, GaugeFillFollowsTheValueWithinTheRange) {
  struct {
    double Low, High, Value;
    Integer FilledUpTo;  // first x not filled
  } const cases[] = {
      {0, 1000, 500, 35 + 41}, {0, 1000, 0, 35}, {5, 5, 5, 35 + 82}, {0, 1000, 5000, 35 + 82}, {0, 1000, -9, 35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    TNumIO2 n(nullptr);
    n.SetGaugeFrameStyle(fsNone);
    n.SetGaugeVisible(true);
    n.SetRangeHigh(c.High);
    n.SetRangeLow(c.Low);
    n.SetValue(c.Value);
    auto b = Painted(n);
    const Integer y = 28 - 12 + 3 + 4;  // a row in the middle of the gauge
    if (c.FilledUpTo > 35) {
      EXPECT_EQ(PixelAt(*b, c.FilledUpTo - 1, y), clNavy);
    }
    if (c.FilledUpTo < 35 + 82) {
      EXPECT_EQ(PixelAt(*b, c.FilledUpTo, y), clSilver);
    }
  }
}

TEST(NumIOPaint, DisabledControlPaintsSilverBoxGreyNumberAndEngravedCaption) {
  TNumIO2 n(nullptr);
  n.SetLeftText("Lay");
  n.SetButVisible(true);
  n.SetValue(12);
  n.SetEnabled(false);
  auto b = Painted(n);
  EXPECT_EQ(PixelAt(*b, 40, 12), clSilver);
  EXPECT_GT(InBox(*b, clGray), 0);
  // clBlack is left only to the caret, one column of the box.
  for (Integer y = 3; y < 22; ++y)
    for (Integer x = 38; x < 114; ++x)
      if (PixelAt(*b, x, y) == clBlack) {
        EXPECT_EQ(PixelAt(*b, x, 10), clBlack) << x << "," << y;
      }
  int captionWhite = 0, captionGrey = 0;
  for (Integer y = 0; y < 28; ++y)
    for (Integer x = 0; x < 34; ++x) {
      captionWhite += PixelAt(*b, x, y) == clWhite ? 1 : 0;
      captionGrey += PixelAt(*b, x, y) == clGray ? 1 : 0;
    }
  EXPECT_GT(captionWhite, 0);
  EXPECT_GT(captionGrey, 0);
  // The arrows of the buttons: x0 = 118, cx = 127, a = 7.
  EXPECT_EQ(PixelAt(*b, 128, 6), clGray);
  EXPECT_EQ(PixelAt(*b, 128, 21), clGray);
}

TEST(NumIOPaint, ButtonsHaveAGreyOutlineAndBlackArrows) {
  TNumIO2 n(nullptr);
  n.SetButVisible(true);
  auto b = Painted(n);
  EXPECT_EQ(PixelAt(*b, 118, 10), clGray);
  EXPECT_EQ(PixelAt(*b, 125, 13), clGray) << "the divider";
  EXPECT_EQ(PixelAt(*b, 128, 6), clBlack);
  EXPECT_EQ(PixelAt(*b, 125, 8), clBlack);
  EXPECT_EQ(PixelAt(*b, 128, 21), clBlack);
  EXPECT_EQ(PixelAt(*b, 119, 5), clWhite) << "raised";
}

TEST(NumIOPaint, AutoSizeFitsTheHeightToTheFontEvenBelowTheMinimum) {
  TNumIO2 n(nullptr);
  n.Font()->SetSize(5);
  TBitmap probe(4, 4);
  probe.Canvas()->SetFont(n.Font());
  const Integer expected = probe.Canvas()->TextHeight("E0") + 6;
  n.SetAutoSize(true);
  auto b = Painted(n);
  EXPECT_EQ(n.Height(), expected);
  EXPECT_LT(n.Height(), 18);
}

TEST(NumIOPaint, SelectionIsInvertedOnlyWhileShown) {
  TNumIO2 n(nullptr);
  n.SetAlignment(taLeftJustify);
  n.SetText("888.00");
  n.SetSelBegin(0);
  n.SetSelEnd(6);
  auto hidden = Painted(n);
  EXPECT_EQ(PixelAt(*hidden, 40, 12), clWhite);
  n.SetHideSelection(false);
  auto shown = Painted(n);
  EXPECT_EQ(PixelAt(*shown, 40, 12), clBlack) << "white inverted";
}

struct TNumIOMouse : ::testing::Test {
  TNumIOMouse() {
    n.OnChange = [this](TObject*) { ++changes; };
  }
  void Click(Integer X, Integer Y) {
    n.MouseDown(mbLeft, TShiftState{ssLeft}, X, Y);
    n.MouseUp(mbLeft, {}, X, Y);
  }
  TNumIO2 n{nullptr};
  int changes = 0;
};

// Gauge rows with the default layout: y 17..27, x 35..117.
TEST_F(TNumIOMouse, GaugeSetsTheValueAndFiresOnChangeOnceAtTheRelease) {
  n.SetGaugeVisible(true);
  std::vector<double> moves;
  n.OnGaugeChange = [&](TObject*, TShiftState, double V) { moves.push_back(V); };
  n.MouseDown(mbLeft, TShiftState{ssLeft}, 35, 20);
  EXPECT_EQ(n.Value(), 0);
  EXPECT_EQ(changes, 0);
  n.MouseMove(TShiftState{ssLeft}, 35 + 41, 20);
  n.MouseMove(TShiftState{ssLeft}, 34, 20);
  n.MouseMove(TShiftState{ssLeft}, 117, 20);
  n.MouseUp(mbLeft, {}, 117, 20);
  EXPECT_EQ(moves, (std::vector<double>{500, 0, 1000}));
  EXPECT_EQ(n.Value(), 1000);
  EXPECT_EQ(changes, 1);
  n.MouseMove({}, 60, 20);
  n.MouseUp(mbLeft, {}, 60, 20);
  EXPECT_EQ(changes, 1);
}

TEST_F(TNumIOMouse, ReadOnlyControlStillTakesTheGaugesValue) {
  n.SetGaugeVisible(true);
  n.SetReadOnly(true);
  Click(35 + 41, 20);
  EXPECT_EQ(n.Value(), 500);
  EXPECT_EQ(changes, 1);
}

TEST_F(TNumIOMouse, GaugeSnapsToTheNearestPivot) {
  n.SetGaugeVisible(true);
  n.ButtonPivots = {1, 2, 5, 400};
  Click(35 + 20, 20);  // 243.9: nearer to 400 than to 5
  EXPECT_EQ(n.Value(), 400);
  Click(35 + 8, 20);  // 97.6
  EXPECT_EQ(n.Value(), 5);
}

// Buttons with the default layout: x 119..135; the upper one for y 1..14, the lower one for y 15..27.
TEST_F(TNumIOMouse, ButtonsStepThroughThePivots) {
  n.SetButVisible(true);
  n.ButtonPivots = {1, 2, 5, 10};
  struct {
    double From;
    bool Lower;
    double To;
  } const cases[] = {{2, false, 5}, {2, true, 1}, {3, false, 5}, {3, true, 2}, {10, false, 10}, {1, true, 1},
                     {1.995, false, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.From);
    n.SetValue(c.From);
    Click(125, c.Lower ? 20 : 5);
    EXPECT_EQ(n.Value(), c.To);
  }
  EXPECT_EQ(changes, 7);
}

TEST_F(TNumIOMouse, ButtonsStepByTheIncrementWithinTheRangeAndAlwaysFire) {
  n.SetButVisible(true);
  n.SetButHeight(25);
  n.SetReadOnly(true);
  n.SetValue(1000);
  Click(125, 5);
  EXPECT_EQ(n.Value(), 1000);
  EXPECT_EQ(changes, 1);
  n.SetValue(999.5);
  Click(125, 5);
  EXPECT_EQ(n.Value(), 1000);
  n.SetValue(10);
  Click(125, 12);
  EXPECT_EQ(n.Value(), 11) << "y 12 is still the upper button";
  Click(125, 13);
  EXPECT_EQ(n.Value(), 10);
  Click(125, 25);
  EXPECT_EQ(n.Value(), 10) << "below the buttons";
  EXPECT_EQ(changes, 4);
}

TEST_F(TNumIOMouse, PressInTheTextRowsPlacesTheCaretAndDragSelects) {
  n.SetAlignment(taLeftJustify);
  n.SetText("12.50");
  n.MouseDown(mbLeft, TShiftState{ssLeft}, 36, 10);
  EXPECT_EQ(n.SelBegin(), 0);
  EXPECT_EQ(n.SelEnd(), 0);
  n.MouseMove(TShiftState{ssLeft}, 110, 10);
  EXPECT_EQ(n.SelBegin(), 0);
  EXPECT_EQ(n.SelEnd(), 5);
  n.MouseUp(mbLeft, {}, 110, 10);
  EXPECT_EQ(n.MouseAreaCode(), 1);
  n.MouseMove({}, 200, 10);
  EXPECT_EQ(n.MouseAreaCode(), 2);
  n.MouseMove({}, 35, 10);
  EXPECT_EQ(n.MouseAreaCode(), 0);
  EXPECT_EQ(changes, 0);
}

TEST(NumIOMouseWindow, ClickOnTheWindowPlacesTheCaretForTheNextKey) {
  TForm form(nullptr);
  auto* n = new TNumIO2(&form);
  n->SetParent(&form);
  n->SetAlignment(taLeftJustify);
  n->SetText("5.00");
  detail::InjectClick(*n, 36, 10);
  detail::InjectKey(*n, '1', {}, "1");
  EXPECT_EQ(n->Text(), "15.00");
}

}  // namespace

namespace {

void RefLine(TCanvas* C, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  C->MoveTo(X1, Y1);
  C->LineTo(X2, Y2);
}

// A 3-D frame's inner line from the lower left up to the upper right, and its outer line round the other corner.
void RefBevel(TCanvas* C, TColor Inner, TColor Outer, Integer L, Integer T, Integer R, Integer InnerBottom,
              Integer OuterBottom) {
  C->Pen()->SetColor(Inner);
  C->Polyline({Point(L + 1, InnerBottom), Point(L + 1, T + 1), Point(R - 1, T + 1)});
  C->Pen()->SetColor(Outer);
  C->Polyline({Point(L + 1, OuterBottom), Point(R, OuterBottom), Point(R, T)});
}

TEST(NumIOPaint, CaptionsBoxGaugeAndCaretLieWhereTheLayoutPutsThem) {
  struct Case {
    TFrameStyle frame;
    bool gauge;
    TColor inner, outer;  // the bevel lines of box and gauge
  } const cases[] = {
      {fsLowered, false, clBlack, clWhite}, {fsRaised, false, clWhite, clBlack}, {fsLowered, true, clBlack, clWhite}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << int(k.frame) << " gauge " << k.gauge);
    TNumIO2 n(nullptr);
    n.SetLeftText("Lay");
    n.SetRightText("mm");
    n.SetFrameStyle(k.frame);
    n.SetGaugeFrameStyle(k.frame);
    n.SetGaugeVisible(k.gauge);
    n.SetValue(250);
    n.SetSelBegin(2);
    n.SetSelEnd(2);
    auto out = Painted(n);

    TBitmap ref;
    testsupport::Clear(ref, 160, 28, clBtnFace);
    TCanvas* c = ref.Canvas();
    c->SetFont(n.Font());
    c->Brush()->SetColor(clBtnFace);
    const Integer g = k.gauge ? 8 + 3 + 1 : 0;
    const Integer th = c->TextHeight("(8g]}\xC3\x9C\xC3\x84\xC2\xA7");
    const Integer y = (28 - g - th) / 2;
    c->TextOut(35 - c->TextWidth("Lay") - 5, y, "Lay");  // right-justified before the box
    c->TextOut(35 + 80 + 7, y, "mm");                     // left-justified behind it
    if (k.gauge) {
      const Integer t = 28 - g + 3, b = t + 8;
      c->Pen()->SetColor(clGray);
      c->Brush()->SetColor(clSilver);
      c->Rectangle(35, t, 35 + 82, b);
      c->Pen()->SetColor(clNavy);
      c->Brush()->SetColor(clNavy);
      c->Rectangle(35, t, 35 + 20, b);  // a quarter of the range: Round(0.25 * 82), 20.5 to even
      c->Brush()->SetStyle(bsClear);
      c->Pen()->SetColor(clGray);
      c->Rectangle(35, t, 35 + 82, b);
      RefBevel(c, k.inner, k.outer, 35, t, 35 + 82, b - 2, b);
    }
    const Integer ib = 28 - g - 4;
    c->Pen()->SetColor(clGray);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clWhite);
    c->Rectangle(35, 0, 35 + 82, 28 - g - 1);
    RefBevel(c, k.inner, k.outer, 35, 0, 35 + 82, ib + 1, ib + 3);
    const std::string text = n.Text();
    const Integer tw = c->TextWidth(text);
    const TRect inner = Rect(35 + 3, 2, 35 + 80 - 1, ib + 1);
    c->Font()->SetColor(clBlack);
    c->FillRect(inner);
    c->TextRect(inner, 35 + (80 - tw) / 2 + 2, y, text);  // centred
    const Integer caret = 35 + (80 - tw) / 2 + c->TextWidth(text.substr(0, 2)) + 1;
    c->Pen()->SetColor(clBlack);
    RefLine(c, caret, 3, caret, 28 - g - 3);
    EXPECT_EQ(testsupport::DifferingBounds(*out, ref, Rect(0, 0, 160, 28)), TRect());
  }
}

}  // namespace
