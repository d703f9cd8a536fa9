// A bitmap's pixels without any window system: nothing here installs a raster backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/raster_backend.h"
#include "tests/support/temp_dir.h"

namespace {

std::array<Byte, 4> PixelBytes(const TBitmap& B, Integer X, Integer Y) {
  const Byte* p = B.ScanLine(Y) + X * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(BitmapPixels, KeptReadAndSetWithoutABackend) {
  ASSERT_EQ(detail::RasterBackend(), nullptr);
  TBitmap b(3, 2);
  EXPECT_EQ(PixelBytes(b, 2, 1), (std::array<Byte, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
  b.Canvas()->SetPixels(1, 1, RGB(10, 20, 30));
  EXPECT_EQ(b.Canvas()->Pixels(1, 1), RGB(10, 20, 30));
  EXPECT_EQ(PixelBytes(b, 1, 1), (std::array<Byte, 4>{30, 20, 10, 0xFF}));
  EXPECT_EQ(b.Canvas()->Pixels(3, 0), clBlack);  // outside

  // Resizing keeps what still fits and makes the new pixels white.
  b.SetSize(4, 3);
  EXPECT_EQ(b.Canvas()->Pixels(1, 1), RGB(10, 20, 30));
  EXPECT_EQ(b.Canvas()->Pixels(3, 2), clWhite);
  b.SetSize(5, 0);
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.Width(), 0);
  EXPECT_THROW(b.ScanLine(0), EInvalidGraphicOperation);

  // Drawing needs the backend: without it nothing is drawn and nothing fails.
  b.SetSize(2, 2);
  b.Canvas()->Brush()->SetColor(clRed);
  b.Canvas()->FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(b.Canvas()->Pixels(0, 0), clWhite);
}

TEST(BitmapPixels, TakeTheirMemoryAtTheirFirstUseAndKeepWhatWasDrawnOnceMade) {
  detail::TDeferredPixels p;
  for (Integer size : {400, 380, 410}) p.Resize(size, size - 20);
  EXPECT_EQ(p.Width(), 410);
  EXPECT_EQ(p.Height(), 390);
  EXPECT_EQ(p.HeldBytes(), 0u) << "resizes before any use take no memory";
  detail::TDeferredPixels copy;
  copy.Assign(p);
  EXPECT_EQ(copy.HeldBytes(), 0u);

  const detail::TPixelBuffer& made = p.Get();
  ASSERT_EQ(p.HeldBytes(), 410u * 390u * 4u);
  EXPECT_TRUE(std::all_of(made.Bytes.begin(), made.Bytes.end(), [](Byte b) { return b == 0xFF; }))
      << "until drawn on, every pixel is white";
  p.Get().Row(1)[4] = 7;
  p.Resize(3, 2);
  EXPECT_EQ(p.HeldBytes(), 3u * 2u * 4u);
  EXPECT_EQ(p.Get().Row(1)[4], 7) << "made pixels are kept as a resize of drawn pixels keeps them";
  p.Resize(0, 5);
  EXPECT_EQ(p.Width(), 0);
  EXPECT_EQ(p.Height(), 0);
  p.Resize(2, 2);
  EXPECT_EQ(p.HeldBytes(), 0u) << "after an empty size nothing is left to keep";
  EXPECT_EQ(copy.Get().Width, 410);
  EXPECT_EQ(copy.Get().Row(389)[410 * 4 - 1], 0xFF);

  // A bitmap copied before its first use gets white pixels of its size, apart from the original's.
  TBitmap original(5, 4);
  TBitmap assigned;
  assigned.Assign(&original);
  original.Canvas()->SetPixels(2, 2, RGB(1, 2, 3));
  EXPECT_EQ(assigned.Width(), 5);
  EXPECT_EQ(assigned.Canvas()->Pixels(2, 2), clWhite);
  EXPECT_EQ(original.Canvas()->Pixels(2, 2), RGB(1, 2, 3));
}

TEST(BitmapPixels, ImageFilesNeedTheBackend) {
  testsupport::TempDir dir;
  TBitmap b(2, 2);
  EXPECT_THROW(b.SaveToFile(dir.File("b.bmp")), EInOutError);
  EXPECT_THROW(b.LoadFromFile(dir.File("b.bmp")), EInvalidGraphicOperation);
  EXPECT_THROW(b.LoadImageFromFile(dir.File("b.bmp")), EInvalidGraphicOperation);
  EXPECT_EQ(b.Width(), 2);
}

TEST(BitmapPixels, CopiesOfPartsFillWhatLiesOutsideWithZeros) {
  detail::TPixelBuffer src = detail::NewPixels(3, 2, 0);
  for (std::size_t i = 0; i < src.Bytes.size(); ++i) src.Bytes[i] = static_cast<Byte>(i + 1);
  struct Case {
    TRect R;
    Integer Width, Height;
    Integer X, Y;      // a pixel of the copy
    Byte FirstByte;    // its first byte: 0 outside the source
  };
  const Case cases[] = {
      {Rect(0, 0, 3, 2), 3, 2, 2, 1, 21},   // the whole image
      {Rect(1, 1, 3, 2), 2, 1, 0, 0, 17},   // a part inside
      {Rect(-1, -1, 2, 1), 3, 2, 1, 1, 1},  // over the top-left corner: (1, 1) is the source's (0, 0)
      {Rect(-1, -1, 2, 1), 3, 2, 0, 0, 0},
      {Rect(2, 1, 5, 4), 3, 3, 0, 0, 21},   // over the bottom-right corner
      {Rect(2, 1, 5, 4), 3, 3, 1, 0, 0},
      {Rect(5, 5, 7, 6), 2, 1, 1, 0, 0},    // wholly outside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.R.Left << "," << c.R.Top << "," << c.R.Right << "," << c.R.Bottom);
    const detail::TPixelBuffer copy = detail::CopyPixels(src, c.R);
    ASSERT_EQ(copy.Width, c.Width);
    ASSERT_EQ(copy.Height, c.Height);
    EXPECT_EQ(copy.Row(c.Y)[c.X * 4], c.FirstByte);
  }
  EXPECT_TRUE(detail::CopyPixels(src, Rect(1, 1, 1, 2)).Bytes.empty());  // no width
}

}  // namespace
