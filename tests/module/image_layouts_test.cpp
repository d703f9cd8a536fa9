#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/import/image_layouts.h"

namespace {

TEST(ImageLayouts, ListEveryDivisorAscendingAndPreselectTheLargestBelowTheSquareRoot) {
  const struct {
    Integer n;
    std::vector<std::string> items;
    Integer preselected;
  } cases[] = {
      {1, {"1x1"}, 0},
      {4, {"1x4", "2x2", "4x1"}, 0},
      {6, {"1x6", "2x3", "3x2", "6x1"}, 1},
      {7, {"1x7", "7x1"}, 0},
      {12, {"1x12", "2x6", "3x4", "4x3", "6x2", "12x1"}, 2},
      {16, {"1x16", "2x8", "4x4", "8x2", "16x1"}, 1},
      {46337, {"1x46337", "46337x1"}, 0},
      {4096,
       {"1x4096", "2x2048", "4x1024", "8x512", "16x256", "32x128", "64x64", "128x32", "256x16", "512x8", "1024x4",
        "2048x2", "4096x1"},
       5},
  };
  TBitFld bits(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const TImageLayoutList list = BuildImageLayouts(c.n, bits);
    EXPECT_EQ(list.Items, c.items);
    EXPECT_EQ(list.Preselected, c.preselected);
    ASSERT_EQ(list.PixelsPerRow.size(), c.items.size());
    for (std::size_t i = 0; i < c.items.size(); ++i)
      EXPECT_EQ(std::to_string(list.PixelsPerRow[i]) + "x" + std::to_string(c.n / list.PixelsPerRow[i]),
                c.items[i]);
    EXPECT_EQ(bits.Size(), c.n);
    EXPECT_EQ(bits.CountTrueBits(), static_cast<Integer>(c.items.size()));
  }
}

TEST(ImageLayouts, NoSpectrumGivesNoLayout) {
  TBitFld bits(nullptr);
  bits.SetBit(5, true);
  for (const Integer n : {0, -3}) {
    const TImageLayoutList list = BuildImageLayouts(n, bits);
    EXPECT_TRUE(list.Items.empty());
    EXPECT_TRUE(list.PixelsPerRow.empty());
    EXPECT_EQ(list.Preselected, -1);
  }
  EXPECT_TRUE(bits.GetBit(5));
}

TEST(ImageLayouts, SpectraFillTheImageRowByRow) {
  const struct {
    Integer s, p, column, row;
  } cases[] = {{1, 2, 1, 1}, {4, 3, 1, 2}, {4, 2, 2, 2}, {6, 3, 3, 2}, {7, 1, 1, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.s) + " in rows of " + std::to_string(c.p));
    const TImagePixel px = SpectrumPixel(c.s, c.p);
    EXPECT_EQ(px.Column, c.column);
    EXPECT_EQ(px.Row, c.row);
  }
  EXPECT_EQ(ImageSizeText(2, 3, 1600), "2 x 3 x 1600");
}

}  // namespace
