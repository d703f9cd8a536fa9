#include "platform/graphics/image_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace detail {

namespace {

std::uint32_t U16(std::string_view S, std::size_t At) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(S[At])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(S[At + 1])) << 8;
}

std::uint32_t U32(std::string_view S, std::size_t At) { return U16(S, At) | U16(S, At + 2) << 16; }

// The info-header form of the OS/2 1.x files: 16-bit sizes, three-byte palette entries.
constexpr std::uint32_t CoreHeaderBytes = 12;
// The shortest of the Windows forms (and of the OS/2 2.x forms that the decoder reads): 32-bit sizes.
constexpr std::uint32_t InfoHeaderBytes = 40;

enum : std::uint32_t { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitFields = 3, BiAlphaBitFields = 6 };

}  // namespace

TImageKind ImageKindOf(std::string_view Head) {
  if (Head.substr(0, 2) == "BM") return TImageKind::Bmp;
  if (Head.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return TImageKind::Png;
  if (Head.size() >= 3 && static_cast<unsigned char>(Head[0]) == 0xFF && static_cast<unsigned char>(Head[1]) == 0xD8 &&
      static_cast<unsigned char>(Head[2]) == 0xFF)
    return TImageKind::Jpeg;
  return TImageKind::Other;
}

bool BmpHoldsPixels(std::string_view Head, Int64 FileSize) {
  if (ImageKindOf(Head) != TImageKind::Bmp || Head.size() < 14 + 4) return false;
  const std::uint32_t offset = U32(Head, 10);
  const std::uint32_t infoBytes = U32(Head, 14);
  Int64 width = 0, height = 0;
  std::uint32_t bits = 0, compression = BiRgb, colours = 0, entryBytes = 4, maskBytes = 0;
  if (infoBytes == CoreHeaderBytes) {
    if (Head.size() < 14 + CoreHeaderBytes) return false;
    width = U16(Head, 18);
    height = U16(Head, 20);
    bits = U16(Head, 24);
    entryBytes = 3;
  } else if (infoBytes >= InfoHeaderBytes) {
    if (Head.size() < 14 + InfoHeaderBytes) return false;
    width = static_cast<std::int32_t>(U32(Head, 18));
    height = std::abs(static_cast<Int64>(static_cast<std::int32_t>(U32(Head, 22))));
    bits = U16(Head, 28);
    compression = U32(Head, 30);
    colours = U32(Head, 46);
    // Windows 3 headers keep the colour masks after the header; the later forms inside it.
    if (infoBytes == InfoHeaderBytes && compression == BiBitFields) maskBytes = 12;
    if (infoBytes == InfoHeaderBytes && compression == BiAlphaBitFields) maskBytes = 16;
  } else {
    return false;
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (width <= 0 || height <= 0) return false;
  if (compression == BiRle8 || compression == BiRle4) return true;
  if (compression != BiRgb && compression != BiBitFields && compression != BiAlphaBitFields) return false;
  if (colours == 0 && bits <= 8) colours = 1u << bits;
  const Int64 headerEnd = 14 + Int64{infoBytes} + maskBytes + Int64{colours} * entryBytes;
  const Int64 start = std::max<Int64>(offset, headerEnd);
  const Int64 rowBytes = (width * bits + 31) / 32 * 4;
  if (start > FileSize) return false;
  return height <= (FileSize - start) / rowBytes;
}

}  // namespace detail
