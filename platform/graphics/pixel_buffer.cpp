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

void TDeferredPixels::Resize(Integer AWidth, Integer AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == 0 || AHeight == 0) {
    FBuffer = TPixelBuffer{};
    FDeferred = false;
    return;
  }
  if (FDeferred || FBuffer.Bytes.empty()) {
    // Nothing drawn yet: the pixels stay white, so there is nothing to keep.
    FBuffer.Bytes.clear();
    FBuffer.Width = AWidth;
    FBuffer.Height = AHeight;
    FDeferred = true;
    return;
  }
  TPixelBuffer next = NewPixels(AWidth, AHeight, 0xFF);
  const auto count = static_cast<std::size_t>(std::min(AWidth, FBuffer.Width)) * 4;
  for (Integer y = 0; y < std::min(AHeight, FBuffer.Height); ++y) std::memcpy(next.Row(y), FBuffer.Row(y), count);
  FBuffer = std::move(next);
}

void TDeferredPixels::Assign(TPixelBuffer Value) {
  if (Value.Bytes.empty()) Value = TPixelBuffer{};
  FBuffer = std::move(Value);
  FDeferred = false;
}

void TDeferredPixels::Assign(const TDeferredPixels& Source) {
  if (&Source == this) return;
  FBuffer = Source.FBuffer;
  FDeferred = Source.FDeferred;
}

void TDeferredPixels::Make() const {
  FBuffer.Bytes.assign(static_cast<std::size_t>(FBuffer.Width) * static_cast<std::size_t>(FBuffer.Height) * 4, 0xFF);
  FDeferred = false;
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
