#pragma once
// JPEG pictures written with libjpeg: 24-bit colour, baseline (not progressive), quality 90, 4:2:0 chroma
// subsampling (the library's defaults for that quality).

#include <functional>
#include <string>

#include "platform/runtime/types.h"

namespace detail {
// The pixels of row Row (0 = top), Width of them, four bytes each: blue, green, red and an unused byte, the layout
// of TBitmap's scan lines. The row is read before the next one is asked for.
using TJpegRowSource = std::function<const Byte*(Integer Row)>;
}  // namespace detail

inline constexpr Integer JpegQuality = 90;
// The largest width and height a JPEG file can hold.
inline constexpr Integer JpegMaxSide = 65500;

// The bytes of the JPEG file of a Width x Height picture. Raises EInvalidGraphicOperation for a picture without
// pixels or with a side beyond JpegMaxSide, and when the library fails ("JPEG error: " + its message).
std::string EncodeJpeg(Integer Width, Integer Height, const detail::TJpegRowSource& Rows);
