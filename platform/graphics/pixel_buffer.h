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

// The pixels of an off-screen bitmap, made at their first use: a bitmap that is sized (and resized) but never drawn
// on or read holds no memory for them. Until then every pixel is white, as a new one is.
class TDeferredPixels {
public:
  Integer Width() const noexcept { return FBuffer.Width; }
  Integer Height() const noexcept { return FBuffer.Height; }
  // The new size (negative sizes taken as 0): the pixels that still fit are kept, the new ones are white; an image
  // without pixels is 0 x 0, whatever the size asked for.
  void Resize(Integer AWidth, Integer AHeight);
  void Assign(TPixelBuffer Value);
  void Assign(const TDeferredPixels& Source);
  // The pixels, made now when they are still to be made.
  TPixelBuffer& Get() {
    if (FDeferred) Make();
    return FBuffer;
  }
  const TPixelBuffer& Get() const {
    if (FDeferred) Make();
    return FBuffer;
  }
  // The memory that the pixels take now: 0 until they are made.
  std::size_t HeldBytes() const noexcept { return FBuffer.Bytes.size(); }

private:
  void Make() const;

  // The size, and the pixels once they are made.
  mutable TPixelBuffer FBuffer;
  // True while the pixels of a non-empty size are still to be made (they are all white).
  mutable bool FDeferred = false;
};

// A Width x Height image filled with Fill in every byte (0 or $FF).
TPixelBuffer NewPixels(Integer Width, Integer Height, Byte Fill);
// The pixels of R (normalized; it may reach beyond Source), those outside Source all bytes 0.
TPixelBuffer CopyPixels(const TPixelBuffer& Source, const TRect& R);

}  // namespace detail
