#pragma once
// The pixels of a 32-bit raster image: Height rows of Width pixels, the top row first, the rows one after the
// other without gaps. Each pixel is four bytes: blue, green, red and a fourth byte that drawing sets to $FF
// and colour reads ignore.

#include <vector>

#include "platform/graphics/geometry.h"

namespace detail {

struct TPixelBuffer {
  Integer Width = 0;
  Integer Height = 0;
  std::vector<Byte> Bytes;

  Integer BytesPerLine() const noexcept { return Width * 4; }
  // Row 0 is the top row; Y must lie within the image.
  Byte* Row(Integer Y) noexcept { return Bytes.data() + static_cast<std::size_t>(Y) * BytesPerLine(); }
  const Byte* Row(Integer Y) const noexcept {
    return Bytes.data() + static_cast<std::size_t>(Y) * BytesPerLine();
  }
  bool Contains(Integer X, Integer Y) const noexcept { return X >= 0 && X < Width && Y >= 0 && Y < Height; }
};

// A Width x Height image filled with Fill in every byte (0 or $FF).
TPixelBuffer NewPixels(Integer Width, Integer Height, Byte Fill);
// The pixels of R (normalized; it may reach beyond Source), those outside Source all bytes 0.
TPixelBuffer CopyPixels(const TPixelBuffer& Source, const TRect& R);

}  // namespace detail
