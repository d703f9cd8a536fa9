// The JPEG writer: colour order of the scan lines, and the pictures it refuses.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/jpeg_writer.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(JpegWriter, WritesScanLinePixelsInTheirColoursAndRefusesPicturesWithoutPixels) {
  // 16 x 8 pixels: the left half blue, the right half red, as scan-line bytes blue, green, red, unused.
  std::vector<Byte> row(16 * 4);
  for (int x = 0; x < 16; ++x) {
    row[x * 4 + 0] = x < 8 ? 0xE0 : 0x00;
    row[x * 4 + 2] = x < 8 ? 0x00 : 0xE0;
  }
  const std::string bytes = EncodeJpeg(16, 8, [&](Integer) { return row.data(); });
  testsupport::TempDir dir;
  testsupport::WriteAllBytes(dir.File("p.jpg"), bytes);
  TBitmap decoded;
  decoded.LoadImageFromFile(dir.File("p.jpg"));
  ASSERT_EQ(decoded.Width(), 16);
  ASSERT_EQ(decoded.Height(), 8);
  const TColor left = testsupport::PixelAt(decoded, 1, 4), right = testsupport::PixelAt(decoded, 14, 4);
  EXPECT_GT((left >> 16) & 0xFF, 0xC0);
  EXPECT_LT(left & 0xFF, 0x30);
  EXPECT_GT(right & 0xFF, 0xC0);
  EXPECT_LT((right >> 16) & 0xFF, 0x30);

  const struct {
    Integer Width, Height;
  } refused[] = {{0, 8}, {16, 0}, {-1, 8}, {JpegMaxSide + 1, 1}};
  for (const auto& r : refused) {
    SCOPED_TRACE(testing::Message() << r.Width << " x " << r.Height);
    EXPECT_THROW(EncodeJpeg(r.Width, r.Height, [&](Integer) { return row.data(); }), EInvalidGraphicOperation);
  }
}

}  // namespace
