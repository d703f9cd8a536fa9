#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "suite/visual/KRD_Scale.h"
#include "tests/support/pixels.h"
#include "tests/visual/scale_render_support.h"
#include "tests/visual/scale_tick_list_support.h"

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

namespace {

using testsupport::DifferingBounds;

// A transparent helper scale of 200 x 200 drawn on white paper, and a reference of what it should show drawn on
// white paper with the canvas.
struct ScaleAndReference {
  TScale s{nullptr};
  TBitmap out, ref;
  ScaleAndReference() {
    s.SetBounds(0, 0, 200, 200);
    s.SetTransparent(true);
    s.SetIsHelperComponent(true);
    s.SetShortTicks(false);
    s.SetColorScale(Ink);
    Clear(out, 200, 200);
    Clear(ref, 200, 200);
    s.UseForeignCanvas(out.Canvas(), 0, 0);
    TCanvas* c = ref.Canvas();
    c->SetFont(s.Font());
    c->Pen()->SetColor(Ink);
    c->Brush()->SetStyle(bsClear);
  }
  void Line(Integer X1, Integer Y1, Integer X2, Integer Y2) {
    ref.Canvas()->MoveTo(X1, Y1);
    ref.Canvas()->LineTo(X2, Y2);
  }
  TRect Compare() {
    s.ForcePaint();
    return DifferingBounds(out, ref, Rect(0, 0, 200, 200));
  }
};

TEST(ScalePaint, TicksLabelsAndBaseLineLieWhereTheLayoutPutsThem) {
  for (TScaleType type : {sctXB, sctXT, sctYL, sctYR}) {
    SCOPED_TRACE(type);
    ScaleAndReference d;
    TScale& s = d.s;
    const bool horizontal = type == sctXB || type == sctXT;
    // Horizontal: ticks at both edges, so that the outer labels are pushed inwards.
    const Integer m = horizontal ? 0 : 30;
    s.SetMarginLeft(m);
    s.SetMarginRight(m);
    s.SetMarginTop(m);
    s.SetMarginBottom(m);
    s.SetScaleType(type);
    TCanvas* c = d.ref.Canvas();
    const Integer axis = type == sctXB ? 199 - m : type == sctXT ? m : type == sctYL ? m : 199 - m;
    const Integer h0 = c->TextHeight("0");
    for (const TScaleTick& t : s.Ticks().Ticks) {
      const Integer w = c->TextWidth(t.Label);
      const Integer h = c->TextHeight(t.Label);
      switch (type) {
        case sctXB:
        case sctXT: {
          d.Line(t.Pos, axis, t.Pos, type == sctXB ? axis - 7 : axis + 7);
          Integer left = std::max(t.Pos - w / 2, 2);
          if (t.Pos + w / 2 >= 198) left = 200 - 2 * (w / 2) - 2;
          c->TextOut(left, type == sctXB ? axis - h - 7 : axis + 7, t.Label);
          break;
        }
        case sctYL:
          d.Line(axis, t.Pos, axis + 6, t.Pos);
          c->TextOut(axis + 8, t.Pos - h0 / 2, t.Label);
          break;
        case sctYR:
          d.Line(axis, t.Pos, axis - 6, t.Pos);
          c->TextOut(axis - w - 8, t.Pos - h0 / 2, t.Label);
          break;
      }
    }
    if (horizontal)
      d.Line(m, axis, 199 - m, axis);
    else
      d.Line(axis, m, axis, 199 - m);
    EXPECT_EQ(d.Compare(), TRect());
  }
}

TEST(ScalePaint, CaptionStandsAtItsAnchorAlignedAboutIt) {
  struct Case {
    TScaleType type;
    TScaleUnitAnchor anchor;
    TAlignment alignment;
    Integer anchorX, anchorY;  // margins 20, 30, 40, 50 (left, top, right, bottom), caption offset (5, 6)
  } cases[] = {
      {sctXB, uaSclTopLft, taLeftJustify, 20 + 5, 149 + 6},   {sctXB, uaSclCenter, taCenter, 20 + 5 + 70, 149 + 6},
      {sctXT, uaSclBotRgt, taRightJustify, 5 + 160, 30 + 6},  {sctXT, uaSclCenter, taRightJustify, 20 + 5 + 70, 30 + 6},
      {sctYL, uaSclTopLft, taCenter, 20 + 5, 30 + 6},         {sctYL, uaSclCenter, taLeftJustify, 20 + 5, 30 + 6 + 60},
      {sctYR, uaSclBotRgt, taCenter, 159 + 5, 6 + 150},       {sctYR, uaSclCenter, taCenter, 159 + 5, 30 + 6 + 60},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.type << " " << int(k.anchor) << " " << int(k.alignment));
    ScaleAndReference d;
    TScale& s = d.s;
    // Ticks in the paper's colour and no axis line: only the caption shows.
    s.SetColorScale(clWhite);
    s.SetShowBaseLine(false);
    s.SetLabelType(ftNoFigs);
    s.SetMarginLeft(20);
    s.SetMarginTop(30);
    s.SetMarginRight(40);
    s.SetMarginBottom(50);
    s.SetScaleType(k.type);
    s.SetCaption("Wavenumber");
    s.SetCaptionPosX(5);
    s.SetCaptionPosY(6);
    s.SetCaptionAnchor(k.anchor);
    s.SetCaptionAlignment(k.alignment);
    TCanvas* c = d.ref.Canvas();
    const Integer w = c->TextWidth("Wavenumber");
    const Integer left = k.alignment == taLeftJustify ? k.anchorX : k.alignment == taRightJustify ? k.anchorX - w : k.anchorX - w / 2;
    c->TextOut(left, k.anchorY, "Wavenumber");
    EXPECT_EQ(d.Compare(), TRect());
  }
}

TEST(ScalePaint, PaintingWalksTheTickListAndRecordsItsRecordedTicks) {
  struct Case {
    TScaleType type;
    TFigType labels;
    double lo, hi;
    Integer minTicks;
    bool logarithmic;
  } cases[] = {
      {sctXB, ftNum, 0, 100, 3, false},       {sctYL, ftNum, -0.3, 0.3, 3, false}, {sctXT, ftNum, 1, 1000, 5, true},
      {sctYR, ftTime, 0, 3600, 3, false},     {sctXB, ftDateTime, 45000, 45001, 4, false},
      {sctYL, ftNum, 0, 1000, 0, false},  // more ticks than the record holds
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.type << " " << k.lo << ".." << k.hi);
    TScale s(nullptr);
    s.SetScaleType(k.type);
    s.SetLabelType(k.labels);
    s.SetRange(k.lo, k.hi);
    s.SetMinTicks(k.minTicks);
    s.SetLogarithmic(k.logarithmic);
    const TScaleTickList l = s.Ticks();
    testsupport::TRenderedScale r;
    r.Render(s);
    EXPECT_EQ(r.Ticks, testsupport::EventValues(l));
    EXPECT_EQ(r.Texts(), testsupport::LabelTexts(l));
    std::vector<double> recorded = testsupport::RecordedValues(l);
    if (recorded.size() > 250) recorded.resize(250);
    ASSERT_EQ(s.NumTicks(), static_cast<Integer>(recorded.size()));
    for (Integer i = 1; i <= s.NumTicks(); ++i) EXPECT_EQ(s.GetTickPos(i), recorded[static_cast<std::size_t>(i - 1)]);
  }
}

}  // namespace
