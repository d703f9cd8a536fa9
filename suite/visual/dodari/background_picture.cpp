#include "suite/visual/dodari/background_picture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace detail {

TBitmap& TBackgroundPicture::Load(const std::string& Name) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(Name, error);
  const std::int64_t time = error ? 0 : std::filesystem::last_write_time(Name, error).time_since_epoch().count();
  if (!error && !FName.empty() && Name == FName && size == FSize && time == FTime) return FPicture;
  FName.clear();
  FTiledValid = false;
  FPicture.LoadImageFromFile(Name);
  if (!error) {
    FName = Name;
    FSize = size;
    FTime = time;
  }
  return FPicture;
}

TBitmap& TBackgroundPicture::Tiled(Integer AWidth, Integer AHeight) {
  const Integer iw = FPicture.Width();
  const Integer ih = FPicture.Height();
  AWidth = std::max(AWidth, 1);
  AHeight = std::max(AHeight, 1);
  if (FTiledValid && FTiled.Width() == AWidth && FTiled.Height() == AHeight) return FTiled;
  FTiled.SetSize(AWidth, AHeight);
  if (iw > 0 && ih > 0) {
    const std::size_t rowBytes = static_cast<std::size_t>(AWidth) * 4;
    for (Integer y = 0; y < AHeight; ++y) {
      Byte* row = FTiled.ScanLine(y);
      if (y >= ih) {
        std::memcpy(row, FTiled.ScanLine(y % ih), rowBytes);
        continue;
      }
      // One picture row, then the filled part doubled until the row is full.
      std::size_t filled = std::min(rowBytes, static_cast<std::size_t>(iw) * 4);
      std::memcpy(row, FPicture.ScanLine(y), filled);
      while (filled < rowBytes) {
        const std::size_t n = std::min(filled, rowBytes - filled);
        std::memcpy(row + filled, row, n);
        filled += n;
      }
    }
  }
  FTiledValid = true;
  return FTiled;
}

}  // namespace detail
