// The JPEG writer: colour order of the scan lines, and the pictures it refuses.

#include <algorithm>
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

// The quantisation tables of a JPEG file by table number, in the file's zigzag order (8-bit tables only).
std::vector<std::vector<int>> QuantisationTables(const std::string& Jpeg) {
  std::vector<std::vector<int>> tables(4);
  auto byte = [&](std::size_t i) { return i < Jpeg.size() ? static_cast<unsigned char>(Jpeg[i]) : 0; };
  for (std::size_t pos = 2; pos + 4 <= Jpeg.size() && byte(pos) == 0xFF && byte(pos + 1) != 0xDA;) {
    const std::size_t len = byte(pos + 2) << 8 | byte(pos + 3);
    if (byte(pos + 1) == 0xDB)
      for (std::size_t p = pos + 4; p + 65 <= pos + 2 + len; p += 65)
        if (byte(p) >> 4 == 0)
          for (std::size_t k = 1; k <= 64; ++k) tables[byte(p) & 3].push_back(byte(p + k));
    pos += 2 + len;
  }
  return tables;
}

// Quality 90 scales the standard tables of the JPEG standard (Annex K) to a fifth: (q * 20 + 50) / 100, at
// least 1.
TEST(JpegWriter, WritesTheStandardTablesScaledForQuality90) {
  const int luminance[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19,  26,  58,  60,  55,
                             14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29,  51,  87,  80,  62,
                             18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64,  81,  104, 113, 92,
                             49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98,  112, 100, 103, 99};
  int chrominance[64];
  for (int i = 0; i < 64; ++i) chrominance[i] = 99;
  const int chromaTop[4][4] = {{17, 18, 24, 47}, {18, 21, 26, 66}, {24, 26, 56, 99}, {47, 66, 99, 99}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) chrominance[r * 8 + c] = chromaTop[r][c];
  const int zigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
                          41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
                          30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
  auto scaled = [&](const int* Base) {
    std::vector<int> t;
    for (int k = 0; k < 64; ++k) t.push_back(std::max(1, (Base[zigzag[k]] * 20 + 50) / 100));
    return t;
  };
  std::vector<Byte> row(16 * 4, 0x80);
  const std::string jpeg = EncodeJpeg(16, 16, [&](Integer) { return row.data(); });
  const std::vector<std::vector<int>> tables = QuantisationTables(jpeg);
  EXPECT_EQ(tables[0], scaled(luminance));
  EXPECT_EQ(tables[1], scaled(chrominance));
}

}  // namespace
