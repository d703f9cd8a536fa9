// The image loaders of TBitmap (LoadFromFile for BMP files, LoadImageFromFile for BMP, PNG and JPEG files): a
// refused file leaves the bitmap as it was; a loaded one is within the size bound, of a kind its content shows,
// and gives the same pixels when it is loaded again after the heap was filled with another pattern.

#include <cstring>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_header.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool SamePixels(const TBitmap& A, const TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
  for (Integer y = 0; y < A.Height(); ++y)
    if (std::memcmp(A.ScanLine(y), B.ScanLine(y), static_cast<std::size_t>(A.Width()) * 4) != 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string input = fuzz::InputFile(Data, Size);
  const detail::TImageKind kind =
      detail::ImageKindOf(std::string_view(reinterpret_cast<const char*>(Data), Size));
  for (const bool anyKind : {false, true}) {
    TBitmap b(2, 1);
    b.Canvas()->SetPixels(1, 0, 0x123456);
    try {
      anyKind ? b.LoadImageFromFile(input) : b.LoadFromFile(input);
    } catch (const EInvalidGraphicOperation&) {
      FUZZ_CHECK(b.Width() == 2 && b.Height() == 1 && b.Canvas()->Pixels(1, 0) == 0x123456);
      continue;
    }
    FUZZ_CHECK(kind == detail::TImageKind::Bmp || (anyKind && kind != detail::TImageKind::Other));
    FUZZ_CHECK(detail::ImageSizeAllowed(b.Width(), b.Height()));
    {
      std::vector<std::vector<Byte>> dirt;
      for (int i = 1; i <= 8; ++i) dirt.emplace_back(static_cast<std::size_t>(b.Width()) * b.Height() * i / 2 + 64, 0xA5);
    }
    TBitmap again;
    anyKind ? again.LoadImageFromFile(input) : again.LoadFromFile(input);
    FUZZ_CHECK(SamePixels(b, again));
  }
  return 0;
}
