#pragma once
// What the first bytes of an image file tell before it is decoded: its kind by content (never by its name), and
// for a BMP file whether the file is long enough for the pixels its header announces. The image loaders check
// both, and the size bound below, before they decode anything.

#include <string_view>

#include "platform/runtime/types.h"

namespace detail {

enum class TImageKind { Other, Bmp, Png, Jpeg };

// The kind that the file's first bytes Head show: "BM" a BMP file, the PNG signature, a JPEG start-of-image
// marker followed by another marker; anything else (a GIF among them) is Other.
TImageKind ImageKindOf(std::string_view Head);

// The bytes of a BMP file's header that BmpHoldsPixels needs at most: the file header and the longest info
// header.
inline constexpr std::size_t BmpHeadBytes = 14 + 124;

// Whether a BMP file of FileSize bytes that starts with Head holds the pixel rows that its header announces, each
// padded to four bytes, from the start of the pixels on (the header's offset, or the end of the header and
// palette when that lies later). A run-length coded file may be shorter than its pixels (the format lets it end
// them early) and passes; a header that cannot be read does not.
bool BmpHoldsPixels(std::string_view Head, Int64 FileSize);

// The largest images that are loaded. Every image here is a screen picture (a chart's background, a photo shown
// beside the data), so the bound lies well above what a screen shows: a side of at most 16384 pixels (twice the
// widest screens) and at most 2^25 pixels in all (an 8K screen's 33 million; 128 MiB at four bytes a pixel). A
// larger image would only cost memory and drawing time for pixels no screen shows.
inline constexpr Integer MaxImageSide = 16384;
inline constexpr Int64 MaxImagePixels = Int64(1) << 25;
inline bool ImageSizeAllowed(Int64 Width, Int64 Height) noexcept {
  return Width > 0 && Height > 0 && Width <= MaxImageSide && Height <= MaxImageSide &&
         Width * Height <= MaxImagePixels;
}

}  // namespace detail
