#include "platform/graphics/drawing_helpers.h"

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "tests/support/pixels.h"

namespace {

using testsupport::Clear;
using testsupport::CountPixels;
using testsupport::PixelAt;
using testsupport::Picture;

constexpr TColor kLight = 0xFFFFFF, kDark = 0x808080, kBack = 0x00FF00;

TEST(DrawingHelpers, SetSolidSetsPenColourAndSolidBrushOnly) {
  struct Case {
    bool OneColour;
    TColor Pen, Brush;
  } cases[] = {{false, clRed, clBlue}, {true, clRed, clRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.OneColour);
    TBitmap bmp;
    Clear(bmp, 4, 4, kBack);
    TCanvas* cv = bmp.Canvas();
    cv->Pen()->SetWidth(3);
    cv->Pen()->SetStyle(psDot);
    cv->Brush()->SetStyle(bsClear);
    if (c.OneColour)
      SetSolid(cv, c.Pen);
    else
      SetSolid(cv, c.Pen, c.Brush);
    EXPECT_EQ(cv->Pen()->Color(), c.Pen);
    EXPECT_EQ(cv->Brush()->Color(), c.Brush);
    EXPECT_EQ(cv->Brush()->Style(), bsSolid);
    EXPECT_EQ(cv->Pen()->Width(), 3);
    EXPECT_EQ(cv->Pen()->Style(), psDot);
  }
}

TEST(DrawingHelpers, OnePixelRimGivesTheOuterCornersToTheDarkEdges) {
  TBitmap bmp;
  Clear(bmp, 10, 8, kBack);
  DrawRim(bmp.Canvas(), Rect(1, 1, 9, 7), kLight, kDark);
  // The rim runs along x = 1 and 8, y = 1 and 6.
  struct Probe {
    Integer X, Y;
    TColor Expected;
  } probes[] = {
      {1, 1, kLight}, {4, 1, kLight}, {1, 3, kLight},  // top-left corner, top and left edges
      {8, 1, kDark},  {8, 4, kDark},  {8, 6, kDark},   // top-right corner, right edge, bottom-right corner
      {4, 6, kDark},  {1, 6, kDark},                   // bottom edge, bottom-left corner
      {4, 3, kBack},  {0, 0, kBack},  {9, 7, kBack},   // inside and outside are not drawn
  };
  for (const Probe& p : probes)
    EXPECT_EQ(PixelAt(bmp, p.X, p.Y), p.Expected) << p.X << "," << p.Y << "\n" << Picture(bmp, kBack);
  EXPECT_EQ(CountPixels(bmp, kLight) + CountPixels(bmp, kDark), 2 * 8 + 2 * 6 - 4);
  EXPECT_EQ(bmp.Canvas()->Pen()->Color(), kDark);
}

}  // namespace
