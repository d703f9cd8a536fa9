#include "platform/graphics/pixel_buffer.h"

#include <algorithm>
#include <cstring>

namespace detail {

TPixelBuffer NewPixels(Integer Width, Integer Height, Byte Fill) {
  TPixelBuffer p;
  if (Width <= 0 || Height <= 0) return p;
  p.Width = Width;
  p.Height = Height;
  p.Bytes.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 4, Fill);
  return p;
}

TPixelBuffer CopyPixels(const TPixelBuffer& Source, const TRect& R) {
  TPixelBuffer copy = NewPixels(R.Width(), R.Height(), 0);
  const Integer left = std::max(R.Left, 0);
  const Integer right = std::min(R.Right, Source.Width);
  if (copy.Width == 0 || left >= right) return copy;
  const auto count = static_cast<std::size_t>(right - left) * 4;
  for (Integer y = std::max(R.Top, 0); y < std::min(R.Bottom, Source.Height); ++y)
    std::memcpy(copy.Row(y - R.Top) + static_cast<std::size_t>(left - R.Left) * 4,
                Source.Row(y) + static_cast<std::size_t>(left) * 4, count);
  return copy;
}

}  // namespace detail
