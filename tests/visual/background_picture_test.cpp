#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "suite/visual/dodari/background_picture.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::PixelAt;

// A W x H BMP file whose pixel (x, y) has the colour Base + x + 16 y.
void WritePicture(const std::string& Name, Integer W, Integer H, TColor Base) {
  TBitmap b;
  testsupport::Clear(b, W, H);
  for (Integer y = 0; y < H; ++y)
    for (Integer x = 0; x < W; ++x) b.Canvas()->SetPixels(x, y, Base + static_cast<TColor>(x + 16 * y));
  b.SaveToFile(Name);
}

// The tiles start at the area's top-left corner; partial tiles at the right and bottom edges, and a picture
// larger than the area, give only the pixels the area covers.
TEST(BackgroundPicture, TilesRepeatThePictureOverTheAreaFromItsCorner) {
  const testsupport::TempDir dir;
  const std::string name = dir.File("background_tiles.bmp");
  const struct {
    Integer PicW, PicH, AreaW, AreaH;
  } cases[] = {{3, 2, 7, 5}, {1, 1, 9, 4}, {5, 6, 3, 2}, {4, 1, 4, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.PicW << "x" << c.PicH << " over " << c.AreaW << "x" << c.AreaH);
    WritePicture(name, c.PicW, c.PicH, 0x102000);
    detail::TBackgroundPicture picture;
    picture.Load(name);
    const TBitmap& tiled = picture.Tiled(c.AreaW, c.AreaH);
    ASSERT_EQ(tiled.Width(), c.AreaW);
    ASSERT_EQ(tiled.Height(), c.AreaH);
    for (Integer y = 0; y < c.AreaH; ++y)
      for (Integer x = 0; x < c.AreaW; ++x)
        ASSERT_EQ(PixelAt(tiled, x, y), 0x102000u + static_cast<TColor>(x % c.PicW + 16 * (y % c.PicH))) << x << "," << y;
  }
}

// The file is decoded once for as long as it stays the same file: a new picture under the same name with the
// same size and time is not seen, one with another time is, and the tiles follow it.
TEST(BackgroundPicture, TheFileIsDecodedAgainOnlyWhenItChanges) {
  const testsupport::TempDir dir;
  const std::string name = dir.File("background_once.bmp");
  WritePicture(name, 2, 2, 0x000100);
  const auto time = std::filesystem::last_write_time(name);
  detail::TBackgroundPicture picture;
  EXPECT_EQ(PixelAt(picture.Load(name), 0, 0), 0x000100u);
  EXPECT_EQ(PixelAt(picture.Tiled(3, 3), 2, 2), 0x000100u);

  WritePicture(name, 2, 2, 0x000200);
  std::filesystem::last_write_time(name, time);
  EXPECT_EQ(PixelAt(picture.Load(name), 0, 0), 0x000100u);

  std::filesystem::last_write_time(name, time + std::chrono::seconds(1));
  EXPECT_EQ(PixelAt(picture.Load(name), 0, 0), 0x000200u);
  EXPECT_EQ(PixelAt(picture.Tiled(3, 3), 2, 2), 0x000200u);

  std::filesystem::remove(name);
  EXPECT_THROW(picture.Load(name), EInvalidGraphicOperation);
}

}  // namespace
