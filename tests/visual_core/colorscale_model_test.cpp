#include <gtest/gtest.h>

#include "suite/visual/KRD_ColorScale.h"

namespace {

// Entry k of the palette holds the colour k, so that a colour names its entry.
void NumberThePalette(TColorScale& c) {
  for (Integer k = 1; k <= c.ColorArray->Size(); ++k) c.ColorArray->SetColorElem(k, k);
}

TEST(ColorScaleModel, NewColorScaleHasItsDefaults) {
  TColorScale c(nullptr);
  EXPECT_EQ(c.Width(), 300);
  EXPECT_EQ(c.Height(), 75);
  EXPECT_EQ(c.ScaleRangeLow(), -10);
  EXPECT_EQ(c.ScaleRangeHigh(), 10);
  EXPECT_EQ(c.ColorLow(), -10);
  EXPECT_EQ(c.ColorHigh(), 10);
  EXPECT_EQ(c.ColorArray->Size(), 1000);
  EXPECT_EQ(c.Orientation(), csoHorizontal);
  EXPECT_EQ(c.FrameStyle(), fsLowered);
  EXPECT_EQ(c.ColorSclBkgd(), 0xC0C0C0);
  EXPECT_TRUE(c.FramedColorScale());
  EXPECT_FALSE(c.ExtendColors());
  EXPECT_EQ(c.CaptionSize(), 12);
  EXPECT_TRUE(c.CaptionStyle().Contains(fsBold));
  EXPECT_EQ(c.CrossHair()->Color(), 0x0000FF);
  EXPECT_EQ(c.CrossHair()->Mode(), chBoth);
  EXPECT_EQ(c.CrossHair()->LineType(), psDot);
  EXPECT_EQ(c.MouseAction(), maNone);
  EXPECT_EQ(c.MarginTop(), 8);
  EXPECT_EQ(c.MarginBottom(), 22);
  EXPECT_EQ(c.MarginLeft(), 16);
  EXPECT_EQ(c.MarginRight(), 16);
  EXPECT_EQ(c.MinTicks(), 3);
  EXPECT_FALSE(c.SuppressPaint());
}

TEST(ColorScaleModel, ValuesMapOntoTheBarByOrientation) {
  TColorScale c(nullptr);
  EXPECT_EQ(c.ValueToPixel(-10), 16);
  EXPECT_EQ(c.ValueToPixel(10), 283);
  c.SetOrientation(csoVertical);
  EXPECT_EQ(c.ValueToPixel(10), 8);
  EXPECT_EQ(c.ValueToPixel(-10), 52);
  c.SetBounds(0, 0, 60, 200);
  EXPECT_EQ(c.ValueToPixel(-10), 177);
}

TEST(ColorScaleModel, ValueToColorClampsToThePaletteEnds) {
  TColorScale c(nullptr);
  NumberThePalette(c);
  struct Case {
    double value;
    TColor entry;
  } cases[] = {{0, 500}, {-20, 1}, {20, 1000}, {-10, 1}, {10, 1000}, {5, 750}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    EXPECT_EQ(c.ValueToColor(k.value), k.entry);
  }
  c.SetColorHigh(-10);  // a colour range of zero width
  EXPECT_EQ(c.ValueToColor(-10), 500);
  EXPECT_EQ(c.ValueToColor(1e9), 500);
}

TEST(ColorScaleModel, ColorToValueFindsTheNearestEntry) {
  TColorScale c(nullptr);
  NumberThePalette(c);
  EXPECT_DOUBLE_EQ(c.ColorToValue(500), 0);
  EXPECT_DOUBLE_EQ(c.ColorToValue(1000), 10);
  c.SetColorLow(0);
  EXPECT_DOUBLE_EQ(c.ColorToValue(250), 2.5);
}

TEST(ColorScaleModel, RangeWriters) {
  TColorScale c(nullptr);
  c.SetScaleRange(3, 3);
  EXPECT_EQ(c.ScaleRangeLow(), 2);
  EXPECT_EQ(c.ScaleRangeHigh(), 4);
  EXPECT_EQ(c.ColorLow(), 2);
  EXPECT_EQ(c.ColorHigh(), 4);

  // The scale range alone; its ends follow the axis, which keeps them apart.
  c.SetScaleRangeLow(4);
  EXPECT_EQ(c.ScaleRangeLow(), 4);
  EXPECT_EQ(c.ScaleRangeHigh(), 5);
  EXPECT_EQ(c.ColorLow(), 2);
  EXPECT_EQ(c.ValueToPixel(4), 16);

  // A colour end moved past the other drags it along.
  c.SetColorLow(7);
  EXPECT_EQ(c.ColorHigh(), 7);
  c.SetColorHigh(-1);
  EXPECT_EQ(c.ColorLow(), -1);
}

TEST(ColorScaleModel, MarginsKeepOnePixelOfBarAndMinTicksIsClamped) {
  TColorScale c(nullptr);
  c.SetMarginLeft(1000);
  EXPECT_EQ(c.MarginLeft(), 283);
  c.SetMarginTop(1000);
  EXPECT_EQ(c.MarginTop(), 52);
  c.SetMinTicks(1);
  EXPECT_EQ(c.MinTicks(), 2);
  c.SetMinTicks(40);
  EXPECT_EQ(c.MinTicks(), 10);
}

TEST(ColorScaleModel, AssignCopiesSettingsRangesAndPalette) {
  TColorScale source(nullptr);
  source.SetScaleRange(0, 50);
  source.SetOrientation(csoVertical);
  source.SetCaption("z");
  source.SetMarginBottom(30);
  source.ColorArray->SetColorElem(7, 0x123456);
  source.CrossHair()->SetPosY(25);

  TColorScale copy(nullptr);
  copy.Assign(&source);
  EXPECT_EQ(copy.ScaleRangeHigh(), 50);
  EXPECT_EQ(copy.ColorHigh(), 50);
  EXPECT_EQ(copy.Orientation(), csoVertical);
  EXPECT_EQ(copy.Caption(), "z");
  EXPECT_EQ(copy.ColorArray->GetColorElem(7), 0x123456);
  EXPECT_EQ(copy.CrossHair()->PosY(), 25);
  EXPECT_EQ(copy.ValueToPixel(0), source.ValueToPixel(0));

  TDTLabel other;
  EXPECT_THROW(copy.Assign(&other), EConvertError);
}

}  // namespace
