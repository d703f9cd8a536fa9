// The display-list renderer drawn from a plain view, on a bitmap, with no chart control: the view's maps and
// data area place the items and labels, its flags hide them, and the frame spans the data area.

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "suite/foundation/krdbase/textlabel.h"
#include "suite/visual/dodari/dodari_render.h"
#include "tests/support/pixels.h"

namespace {

using testsupport::Clear;
using testsupport::CountPixels;
using testsupport::InkBounds;
using testsupport::PixelAt;

// A linear map pixel = K * v + D.
TAxisMap Linear(double K, double D) {
  TAxisMap m;
  m.K = K;
  m.D = D;
  return m;
}

// Every layer maps x to the control pixel x and y to 60 - y; layer 3 lies 20 pixels further right. The data
// area starts at control pixel (10, 5), so on a canvas whose origin is its corner the world point (x, y) lies at
// (x - 10, 55 - y) (layer 3: x + 10).
detail::TDisplayListView View() {
  detail::TDisplayListView v;
  for (Integer L = 1; L <= MaxLayers; ++L) {
    v.Layers[L].MapX = Linear(1, L == 3 ? 20 : 0);
    v.Layers[L].MapY = Linear(-1, 60);
    v.Layers[L].LowX = 0;
    v.Layers[L].HighX = 100;
    v.Layers[L].LowY = 0;
    v.Layers[L].HighY = 60;
  }
  v.Area.Left = 10;
  v.Area.Top = 5;
  v.Area.Right = 70;
  v.Area.Bottom = 50;
  v.ControlWidth = 80;
  v.ControlHeight = 60;
  return v;
}

TrcChartItem Rect(Integer Layer, double x, double y, double x2, double y2, Byte Class = 0) {
  TrcChartItem it;
  it.ItemKind = tkRect;
  it.Layer = Layer;
  it.LWid = 1;
  it.ItemClass = Class;
  it.x = x;
  it.y = y;
  it.x2 = x2;
  it.y2 = y2;
  it.Color = clRed;
  it.FillColor = clRed;
  return it;
}

TEST(DisplayListRenderer, ItemsArePlacedByTheLayersMapsFromTheDataAreasCornerAndHiddenByTheViewsFlags) {
  const std::vector<TrcChartItem> items{
      Rect(1, 15, 50, 20, 46),     // canvas (5, 5) .. (10, 9)
      Rect(3, 15, 30, 16, 29),     // layer 3: canvas (25, 25) .. (26, 26)
      Rect(2, 40, 40, 45, 35),     // a hidden layer
      Rect(1, 40, 20, 45, 15, 7),  // a hidden class
      Rect(17, 40, 20, 45, 15),    // a layer outside 1..16
  };
  detail::TDisplayListView v = View();
  v.Items = items;
  v.LayerVisible[2] = false;
  v.ClassVisible[7] = false;
  TBitmap bmp;
  Clear(bmp, 61, 46);
  detail::RenderDisplayItems(v, bmp.Canvas(), 0, 0, false);
  EXPECT_EQ(CountPixels(bmp, clRed), 6 * 5 + 2 * 2);
  EXPECT_EQ(PixelAt(bmp, 5, 5), clRed);
  EXPECT_EQ(PixelAt(bmp, 10, 9), clRed);
  EXPECT_EQ(PixelAt(bmp, 25, 25), clRed);
  EXPECT_EQ(PixelAt(bmp, 26, 26), clRed);

  // The same list drawn 3 pixels right and 2 down, in black and white: outlines black, fills silver.
  Clear(bmp, 61, 46);
  detail::RenderDisplayItems(v, bmp.Canvas(), 3, 2, true);
  EXPECT_EQ(CountPixels(bmp, clRed), 0);
  EXPECT_EQ(PixelAt(bmp, 8, 7), clBlack);
  EXPECT_EQ(PixelAt(bmp, 10, 9), clSilver);
  EXPECT_EQ(CountPixels(bmp, clBlack) + CountPixels(bmp, clSilver), 6 * 5 + 2 * 2);
}

TEST(DisplayListRenderer, LabelsAttachedToDataFollowTheirLayerOrTheAnchorLayerAndHideWithTheirLayer) {
  TCustomTextLabel label;
  label.SetMode(tlBox);
  label.SetCaption("Ab");
  label.SetAttachToData(tlamBoth);
  label.SetLayer(1);
  label.SetAlignment(taLeftJustify);
  label.SetColorBorder(clBlue);
  label.SetColorBkg(clWhite);
  label.SetPosX(30);
  label.SetPosY(30);
  detail::TDisplayListView v = View();
  v.Labels[4] = &label;  // label 5
  TBitmap bmp;
  // The box begins 4 pixels left of the anchor, canvas x 30 - 10 - 4 (on layer 3 20 pixels further right).
  for (const auto& [anchorLayer, left] : {std::pair{0, 16}, std::pair{3, 36}}) {
    Clear(bmp, 61, 46);
    detail::RenderDisplayLabels(v, bmp.Canvas(), 0, 0, anchorLayer);
    EXPECT_EQ(InkBounds(bmp).Left, left) << "anchor layer " << anchorLayer;
  }
  v.LayerVisible[1] = false;
  Clear(bmp, 61, 46);
  detail::RenderDisplayItems(v, bmp.Canvas(), 0, 0, false);
  EXPECT_EQ(CountPixels(bmp, clBlue), 0);
}

TEST(DisplayListRenderer, TheFrameSpansTheDataAreaFromTheGivenCorner) {
  TBitmap bmp;
  Clear(bmp, 70, 50);
  detail::DrawDataAreaFrame(bmp.Canvas(), 2, 3, View().Area, clGreen);
  const TRect ink = InkBounds(bmp);
  EXPECT_EQ(ink.Left, 2);
  EXPECT_EQ(ink.Top, 3);
  EXPECT_EQ(ink.Right, 2 + 60 + 1);
  EXPECT_EQ(ink.Bottom, 3 + 45 + 1);
  EXPECT_EQ(CountPixels(bmp, clGreen), 2 * 61 + 2 * 46 - 4);
}

}  // namespace
