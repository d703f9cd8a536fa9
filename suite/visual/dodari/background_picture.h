#pragma once
// The chart's background picture: an image file decoded once for as long as the file stays the same, and the
// picture repeated over an area. A repaint thus costs the pixels it covers, never a decoding of the file, nor a
// drawing of the whole picture per tile.

#include <cstdint>
#include <string>

#include "platform/graphics/bitmap.h"

namespace detail {

class TBackgroundPicture {
public:
  // The picture of the image file Name (TBitmap::LoadImageFromFile), decoded again only when the name, or the
  // file's size or modification time, changed since the last call. A file that cannot be read as an image raises
  // EInvalidGraphicOperation and nothing stays kept.
  TBitmap& Load(const std::string& Name);
  // The picture last loaded repeated from the top-left corner over AWidth x AHeight pixels (both at least 1),
  // made once for each size and picture.
  TBitmap& Tiled(Integer AWidth, Integer AHeight);

private:
  std::string FName;
  std::uintmax_t FSize = 0;
  std::int64_t FTime = 0;  // the file's modification time in the file system's clock ticks
  TBitmap FPicture;
  TBitmap FTiled;
  bool FTiledValid = false;
};

}  // namespace detail
