#include "suite/numerics/crc/crc_shift.h"

#include "suite/foundation/krdbase/helpers.h"

namespace detail {

namespace {

// A linear map of 32-bit registers over GF(2), held as the images of the 32 unit vectors.
using TGf2Map = std::array<std::uint32_t, 32>;

std::uint32_t Apply(const TGf2Map& M, std::uint32_t v) noexcept {
  std::uint32_t r = 0;
  for (int i = 0; v != 0; ++i, v >>= 1)
    if (v & 1u) r ^= M[i];
  return r;
}

// A after B.
TGf2Map Compose(const TGf2Map& A, const TGf2Map& B) noexcept {
  TGf2Map r;
  for (int i = 0; i < 32; ++i) r[i] = Apply(A, B[i]);
  return r;
}

}  // namespace

TCrcShift::TCrcShift(Int64 Len) {
  TGf2Map power;  // one zero byte, then squared
  TGf2Map result;  // identity
  for (int i = 0; i < 32; ++i) {
    const std::uint32_t e = 1u << i;
    power[i] = kCrc32Table[e & 0xFFu] ^ (e >> 8);
    result[i] = e;
  }
  for (; Len > 0; Len >>= 1) {
    if (Len & 1) result = Compose(power, result);
    power = Compose(power, power);
  }
  for (int k = 0; k < 4; ++k)
    for (std::uint32_t b = 0; b < 256; ++b) FTab[k][b] = Apply(result, b << (8 * k));
}

}  // namespace detail
