#pragma once
// What the carry-less multiply kernels of the per-pixel registers (pixel_crc.h) share: the constants that fold a
// 128-bit remainder over the next 16 message bytes, and the register of a remainder.

#include <cstdint>
#include <cstring>

#include "suite/numerics/crc/element_crc.h"

namespace detail {

// x^n modulo the CRC-32 polynomial, bit d the coefficient of x^d.
constexpr std::uint64_t PowerOfXModP(int n) {
  std::uint64_t r = 1;
  for (int i = 0; i < n; ++i) {
    r <<= 1;
    if (r & (std::uint64_t{1} << 32)) r ^= 0x104C11DB7u;
  }
  return r;
}

constexpr std::uint64_t Reflect64(std::uint64_t v) {
  std::uint64_t r = 0;
  for (int i = 0; i < 64; ++i)
    if (v & (std::uint64_t{1} << i)) r |= std::uint64_t{1} << (63 - i);
  return r;
}

// Folding 16 message bytes V over the next 16: the register after V then the next bytes D from 0 is that after
// the 16 bytes W ^ D, where W = V x^128 mod P (polynomials with the first message bit highest). A reflected
// 128-bit V is A x^64 + B with A in its low half; a carry-less product of reflected halves is the reflected
// product times x, hence the constants x^191 and x^127 mod P, reflected: W is the carry-less product of the low
// half with kFoldLow xor that of the high half with kFoldHigh.
inline constexpr std::uint64_t kFoldLow = Reflect64(PowerOfXModP(191));
inline constexpr std::uint64_t kFoldHigh = Reflect64(PowerOfXModP(127));

// The register (from 0, without complement) after the 16 bytes of a remainder, first message byte first: four
// steps of four bytes through the slice tables.
inline std::uint32_t RegisterOfRemainder(const unsigned char* Bytes) noexcept {
  std::uint32_t c = 0;
  for (int k = 0; k < 4; ++k) {
    std::uint32_t w;
    std::memcpy(&w, Bytes + 4 * k, 4);
    c ^= w;
    c = kCrc32Slices[3][c & 0xFFu] ^ kCrc32Slices[2][(c >> 8) & 0xFFu] ^ kCrc32Slices[1][(c >> 16) & 0xFFu] ^
        kCrc32Slices[0][c >> 24];
  }
  return c;
}

}  // namespace detail
