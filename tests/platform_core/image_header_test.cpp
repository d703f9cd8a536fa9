#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/graphics/image_header.h"

namespace {

using detail::BmpHoldsPixels;
using detail::ImageKindOf;
using detail::TImageKind;

void Put(std::string& S, std::uint32_t V, int Bytes) {
  for (int i = 0; i < Bytes; ++i) S += static_cast<char>((V >> (8 * i)) & 0xFF);
}

// The file header and an info header of InfoBytes (12: the OS/2 form with 16-bit sizes) of a BMP file.
std::string BmpHead(std::uint32_t InfoBytes, std::int32_t Width, std::int32_t Height, std::uint32_t Bits,
                    std::uint32_t Compression = 0, std::uint32_t Offset = 0) {
  std::string s = "BM";
  Put(s, 0, 4);
  Put(s, 0, 4);
  Put(s, Offset, 4);
  Put(s, InfoBytes, 4);
  if (InfoBytes == 12) {
    Put(s, static_cast<std::uint32_t>(Width), 2);
    Put(s, static_cast<std::uint32_t>(Height), 2);
    Put(s, 1, 2);
    Put(s, Bits, 2);
    return s;
  }
  Put(s, static_cast<std::uint32_t>(Width), 4);
  Put(s, static_cast<std::uint32_t>(Height), 4);
  Put(s, 1, 2);
  Put(s, Bits, 2);
  Put(s, Compression, 4);
  s.append(InfoBytes - 20, '\0');
  return s;
}

TEST(ImageHeader, KindIsToldByContentOnly) {
  const struct {
    std::string Head;
    TImageKind Kind;
  } cases[] = {
      {"BM", TImageKind::Bmp},
      {std::string("\x89PNG\r\n\x1a\n\0\0", 10), TImageKind::Png},
      {"\xff\xd8\xff\xe0", TImageKind::Jpeg},
      {"GIF89a", TImageKind::Other},
      {"\xff\xd8", TImageKind::Other},
      {"\x89PNG\r\n", TImageKind::Other},
      {"B", TImageKind::Other},
      {"", TImageKind::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageKindOf(c.Head), c.Kind) << c.Head;
}

// A file must hold the padded rows its header announces from the start of its pixels on; the rows of the bad
// files are what a decoder would have written from the memory it was given.
TEST(ImageHeader, BmpFileMustHoldThePixelsItAnnounces) {
  const struct {
    const char* Name;
    std::string Head;
    Int64 FileSize;
    bool Holds;
  } cases[] = {
      {"OS/2 header, 4 x 4098 at 24 bits in 41 bytes", BmpHead(12, 4, 4098, 24, 0, 26), 41, false},
      {"OS/2 header, 4 x 2 at 24 bits, whole", BmpHead(12, 4, 2, 24, 0, 26), 26 + 2 * 12, true},
      {"OS/2 header, one byte short", BmpHead(12, 4, 2, 24, 0, 26), 26 + 2 * 12 - 1, false},
      {"monochrome 8388613 x 3 in 73 bytes", BmpHead(40, 8388613, 3, 1, 0, 62), 73, false},
      {"1 x 16121855 at 24 bits in 59 bytes", BmpHead(40, 1, 16121855, 24, 0, 54), 59, false},
      {"3 x 2 at 24 bits, rows padded to 12 bytes", BmpHead(40, 3, 2, 24, 0, 54), 54 + 24, true},
      {"3 x 2 at 24 bits, rows unpadded", BmpHead(40, 3, 2, 24, 0, 54), 54 + 18, false},
      {"top-down rows", BmpHead(40, 3, -2, 32, 0, 54), 54 + 24, true},
      {"pixels at a later offset", BmpHead(40, 3, 2, 32, 0, 100), 54 + 24, false},
      {"an offset inside the palette counts from its end", BmpHead(40, 2, 2, 8, 0, 54), 54 + 1024 + 8, true},
      {"palette left out", BmpHead(40, 2, 2, 8, 0, 54), 54 + 8, false},
      {"bit-field masks after a Windows 3 header", BmpHead(40, 1, 1, 32, 3, 54), 54 + 12 + 4, true},
      {"bit-field masks missing", BmpHead(40, 1, 1, 32, 3, 54), 54 + 4, false},
      {"run-length coding may end early", BmpHead(40, 64, 64, 8, 1, 54), 54 + 2, true},
      {"width 0", BmpHead(40, 0, 2, 24, 0, 54), 1000, false},
      {"no pixel size", BmpHead(40, 2, 2, 7, 0, 54), 1000, false},
      {"embedded PNG", BmpHead(40, 2, 2, 24, 5, 54), 1000, false},
      {"header cut", BmpHead(40, 2, 2, 24).substr(0, 30), 1000, false},
      {"unknown header size", BmpHead(40, 2, 2, 24).replace(14, 1, "\x20"), 1000, false},
  };
  for (const auto& c : cases) EXPECT_EQ(BmpHoldsPixels(c.Head, c.FileSize), c.Holds) << c.Name;
}

TEST(ImageHeader, SizeBoundKeepsScreenPictures) {
  EXPECT_TRUE(detail::ImageSizeAllowed(7680, 4320));
  EXPECT_TRUE(detail::ImageSizeAllowed(16384, 2048));
  EXPECT_FALSE(detail::ImageSizeAllowed(16384, 2049));
  EXPECT_FALSE(detail::ImageSizeAllowed(16385, 1));
  EXPECT_FALSE(detail::ImageSizeAllowed(1, 16121855));
  EXPECT_FALSE(detail::ImageSizeAllowed(0, 1));
}

}  // namespace
