#include <algorithm>

#include <gtest/gtest.h>

#include "suite/visual/KRD_Scale.h"
#include "tests/support/pixels.h"

namespace {

using testsupport::PixelAt;

constexpr TColor TickInk = 0x0000FF;

// The bounds of the label text: every pixel that is neither the white paper nor the tick colour.
TRect TextBounds(const TBitmap& B) {
  TRect r{B.Width(), B.Height(), 0, 0};
  for (Integer y = 0; y < B.Height(); ++y)
    for (Integer x = 0; x < B.Width(); ++x) {
      const TColor c = PixelAt(B, x, y);
      if (c == clWhite || c == TickInk) continue;
      r.Left = std::min(r.Left, x);
      r.Top = std::min(r.Top, y);
      r.Right = std::max(r.Right, x + 1);
      r.Bottom = std::max(r.Bottom, y + 1);
    }
  return r;
}

// A transparent scale without base line or short ticks, ticks in TickInk, drawn on white paper.
TRect LabelBounds(TScaleType Type, Integer Margin) {
  TScale s(nullptr);
  s.SetBounds(0, 0, 200, 200);
  s.SetScaleType(Type);
  s.SetMarginLeft(Margin);
  s.SetMarginRight(Margin);
  s.SetMarginTop(Margin);
  s.SetMarginBottom(Margin);
  s.SetShowBaseLine(false);
  s.SetShortTicks(false);
  s.SetColorScale(TickInk);
  s.SetTransparent(true);
  s.SetIsHelperComponent(true);
  TBitmap paper;
  testsupport::Clear(paper, 200, 200);
  s.UseForeignCanvas(paper.Canvas(), 0, 0);
  s.ForcePaint();
  return TextBounds(paper);
}

TEST(ScaleLabelGeometry, HorizontalLabelsStayInsideTheControlOnTheirSideOfTheAxis) {
  // Ticks at both edges: the outer labels are pushed inwards to 2 pixels from the edges.
  const TRect bottom = LabelBounds(sctXB, 0);
  EXPECT_GE(bottom.Left, 2);
  EXPECT_LE(bottom.Right, 198);
  EXPECT_LE(bottom.Bottom, 199 - 7);  // above the axis at y = 199, clear of the 7-pixel ticks
  const TRect top = LabelBounds(sctXT, 0);
  EXPECT_GE(top.Top, 7);
  EXPECT_LE(top.Right, 198);
}

TEST(ScaleLabelGeometry, VerticalLabelsStandEightPixelsBesideTheAxis) {
  const TRect left = LabelBounds(sctYL, 40);
  EXPECT_GE(left.Left, 40 + 8);
  const TRect right = LabelBounds(sctYR, 40);
  EXPECT_LE(right.Right, 200 - 40 - 1 - 8);
  EXPECT_GT(right.Right, 200 - 40 - 1 - 8 - 3);
}

}  // namespace
