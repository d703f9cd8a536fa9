#include "suite/numerics/crc/pixel_crc_wide.h"

#ifdef JDX_CRC_WIDE_CLMUL

#include <cpuid.h>
#include <immintrin.h>

#include <vector>

#include "suite/numerics/crc/crc_fold.h"

namespace detail {

bool WideClmulAvailable() noexcept {
  static const bool available = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0) return false;
    if ((c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0 || (c & bit_PCLMUL) == 0) return false;
    // The operating system saves the SSE and the AVX state (bits 1 and 2 of XCR0) on a task switch.
    unsigned xcrLow = 0, xcrHigh = 0;
    __asm__ volatile("xgetbv" : "=a"(xcrLow), "=d"(xcrHigh) : "c"(0));
    if ((xcrLow & 6u) != 6u) return false;
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) return false;
    return (b & bit_AVX2) != 0 && (c & bit_VPCLMULQDQ) != 0;
  }();
  return available;
}

namespace {

constexpr std::size_t kWideStep = 16;  // slices per step: one 128-bit remainder's worth of each register

// The remainders of four pixels: register j of pixel 4b + p in half p / 2 of entry 8 (p % 2) + j.
struct alignas(32) TWideRemainder {
  unsigned char Bytes[32];
};

}  // namespace

// A step loads 32 bytes (4 pixels) of each of 16 slices and transposes the bytes within each 128-bit half: half
// 0 holds pixels 0 and 1, half 1 pixels 2 and 3, and after the four rounds of interleaving (bytes, pairs,
// quadruples, eights of slices) entry 8h + j holds byte j of the 16 slices of pixel h in half 0 and of pixel
// 2 + h in half 1, in slice order: each half is the next 16 message bytes of one register, folded into its
// remainder. The remainders become registers through the table at the end.
__attribute__((target("avx2,vpclmulqdq"))) void WideClmulRegisters(const double* Base, const std::size_t* Offsets,
                                                                   std::size_t Slices, std::size_t Pixels,
                                                                   std::uint32_t* Registers) {
  const std::size_t blocks = Pixels / 4;
  const __m256i fold = _mm256_set_epi64x(static_cast<long long>(kFoldHigh), static_cast<long long>(kFoldLow),
                                         static_cast<long long>(kFoldHigh), static_cast<long long>(kFoldLow));
  std::vector<TWideRemainder> remainders(blocks * 16);
  auto* rem = reinterpret_cast<__m256i*>(remainders.data());
  for (std::size_t q0 = 0; q0 < Slices; q0 += kWideStep) {
    const double* from[kWideStep];
    for (std::size_t m = 0; m < kWideStep; ++m) from[m] = Base + Offsets[q0 + m];
    for (std::size_t b = 0; b < blocks; ++b) {
      const std::size_t i = 4 * b;
      // Round 1: pair[2k + h] word t = byte 8h + t of slices 2k and 2k + 1.
      __m256i pair[16];
#pragma GCC unroll 8
      for (int k = 0; k < 8; ++k) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from[2 * k] + i));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from[2 * k + 1] + i));
        pair[2 * k] = _mm256_unpacklo_epi8(x, y);
        pair[2 * k + 1] = _mm256_unpackhi_epi8(x, y);
      }
      // Round 2: quad[4g + 2h + u] double word t = byte 8h + 4u + t of slices 4g .. 4g + 3.
      __m256i quad[16];
#pragma GCC unroll 4
      for (int g = 0; g < 4; ++g)
#pragma GCC unroll 2
        for (int h = 0; h < 2; ++h) {
          const __m256i x = pair[4 * g + h], y = pair[4 * g + 2 + h];
          quad[4 * g + 2 * h] = _mm256_unpacklo_epi16(x, y);
          quad[4 * g + 2 * h + 1] = _mm256_unpackhi_epi16(x, y);
        }
      // Round 3: oct[8f + 4h + 2u + v] quad word t = byte 8h + 4u + 2v + t of slices 8f .. 8f + 7.
      __m256i oct[16];
#pragma GCC unroll 2
      for (int f = 0; f < 2; ++f)
#pragma GCC unroll 4
        for (int hu = 0; hu < 4; ++hu) {
          const __m256i x = quad[8 * f + hu], y = quad[8 * f + 4 + hu];
          oct[8 * f + 2 * hu] = _mm256_unpacklo_epi32(x, y);
          oct[8 * f + 2 * hu + 1] = _mm256_unpackhi_epi32(x, y);
        }
      // Round 4: byte c = 8h + 4u + 2v + t of all 16 slices, folded into remainder c.
      __m256i* r = rem + 16 * b;
#pragma GCC unroll 8
      for (int huv = 0; huv < 8; ++huv) {
        const __m256i x = oct[huv], y = oct[8 + huv];
        const __m256i lanes[2] = {_mm256_unpacklo_epi64(x, y), _mm256_unpackhi_epi64(x, y)};
#pragma GCC unroll 2
        for (int t = 0; t < 2; ++t) {
          __m256i* c = r + 2 * huv + t;
          if (q0 == 0) {
            _mm256_store_si256(c, lanes[t]);
            continue;
          }
          const __m256i v = _mm256_load_si256(c);
          _mm256_store_si256(c, _mm256_xor_si256(_mm256_xor_si256(_mm256_clmulepi64_epi128(v, fold, 0x00),
                                                                  _mm256_clmulepi64_epi128(v, fold, 0x11)),
                                                 lanes[t]));
        }
      }
    }
  }
  for (std::size_t b = 0; b < blocks; ++b)
    for (int c = 0; c < 16; ++c) {
      const unsigned char* bytes = remainders[16 * b + c].Bytes;
      const std::size_t pixel = 4 * b + c / 8, j = c % 8;
      Registers[pixel * 8 + j] = RegisterOfRemainder(bytes);
      Registers[(pixel + 2) * 8 + j] = RegisterOfRemainder(bytes + 16);
    }
}

}  // namespace detail

#else

namespace detail {

bool WideClmulAvailable() noexcept { return false; }

}  // namespace detail

#endif
