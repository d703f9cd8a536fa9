#include "suite/numerics/crc/pixel_crc.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "suite/numerics/crc/crc_fold.h"
#include "suite/numerics/crc/element_crc.h"
#include "suite/numerics/crc/pixel_crc_wide.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define JDX_CRC_CLMUL 1
#endif

namespace detail {

namespace {

constexpr int N = 8;

std::uint64_t ValueBits(const double* V) noexcept { return TElementCrc<double>::Bits(*V); }

// The table form: four slices at a time (slicing by four), then one at a time.
void TablePixels(const double* Base, const std::size_t* Offsets, std::size_t Slices, std::size_t Pixels,
                 std::uint32_t* Registers, std::size_t FirstSlice) noexcept {
  std::size_t q = FirstSlice;
  for (; q + 4 <= Slices; q += 4) {
    const double* from[4];
    for (int m = 0; m < 4; ++m) from[m] = Base + Offsets[q + m];
    std::uint32_t* r = Registers;
    for (std::size_t i = 0; i < Pixels; ++i, r += N) {
      std::uint64_t e[4];
      for (int m = 0; m < 4; ++m) e[m] = ValueBits(from[m] + i);
      CrcStep4Elements<N>(r, e);
    }
  }
  for (; q < Slices; ++q) {
    const double* from = Base + Offsets[q];
    std::uint32_t* r = Registers;
    for (std::size_t i = 0; i < Pixels; ++i, r += N) CrcStepBytes<N>(r, ValueBits(from + i));
  }
}

#ifdef JDX_CRC_CLMUL

// Sixteen values per step: their bytes transposed so that lane j holds byte j of the sixteen values in order,
// each lane folded into its register's 128-bit remainder. The remainders become registers through the table
// at the end, the slices left over go through the table form.
__attribute__((target("pclmul,ssse3"))) void ClmulPixels(const double* Base, const std::size_t* Offsets,
                                                           std::size_t Slices, std::size_t Pixels,
                                                           std::uint32_t* Registers) {
  constexpr std::size_t kStep = 16;
  if (Slices < kStep) {
    std::fill(Registers, Registers + Pixels * N, 0u);
    TablePixels(Base, Offsets, Slices, Pixels, Registers, 0);
    return;
  }
  const __m128i byteOfPair = _mm_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15);
  const __m128i fold = _mm_set_epi64x(static_cast<long long>(kFoldHigh), static_cast<long long>(kFoldLow));
  struct alignas(16) TRemainder {
    unsigned char Bytes[16];
  };
  std::vector<TRemainder> rem(Pixels * N);
  const std::size_t whole = Slices / kStep * kStep;
  for (std::size_t q0 = 0; q0 < whole; q0 += kStep) {
    const double* from[kStep];
    for (std::size_t m = 0; m < kStep; ++m) from[m] = Base + Offsets[q0 + m];
    // The runs of the next step, whose slices lie far apart, are fetched while this step computes.
    if (q0 + kStep < whole)
      for (std::size_t m = 0; m < kStep; ++m) {
        const char* next = reinterpret_cast<const char*>(Base + Offsets[q0 + kStep + m]);
        for (std::size_t b = 0; b < Pixels * sizeof(double); b += 64) _mm_prefetch(next + b, _MM_HINT_T0);
      }
    for (std::size_t i = 0; i < Pixels; ++i) {
      __m128i y[8];
      for (int k = 0; k < 8; ++k) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from[2 * k] + i));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from[2 * k + 1] + i));
        y[k] = _mm_shuffle_epi8(_mm_unpacklo_epi64(a, b), byteOfPair);
      }
      // y[k] word j: byte j of values 2k and 2k + 1. Transposing the 8 x 8 words gives lane j.
      const __m128i t0 = _mm_unpacklo_epi16(y[0], y[1]), t1 = _mm_unpackhi_epi16(y[0], y[1]);
      const __m128i t2 = _mm_unpacklo_epi16(y[2], y[3]), t3 = _mm_unpackhi_epi16(y[2], y[3]);
      const __m128i t4 = _mm_unpacklo_epi16(y[4], y[5]), t5 = _mm_unpackhi_epi16(y[4], y[5]);
      const __m128i t6 = _mm_unpacklo_epi16(y[6], y[7]), t7 = _mm_unpackhi_epi16(y[6], y[7]);
      const __m128i u0 = _mm_unpacklo_epi32(t0, t2), u1 = _mm_unpackhi_epi32(t0, t2);
      const __m128i u2 = _mm_unpacklo_epi32(t1, t3), u3 = _mm_unpackhi_epi32(t1, t3);
      const __m128i u4 = _mm_unpacklo_epi32(t4, t6), u5 = _mm_unpackhi_epi32(t4, t6);
      const __m128i u6 = _mm_unpacklo_epi32(t5, t7), u7 = _mm_unpackhi_epi32(t5, t7);
      const __m128i lane[N] = {_mm_unpacklo_epi64(u0, u4), _mm_unpackhi_epi64(u0, u4), _mm_unpacklo_epi64(u1, u5),
                               _mm_unpackhi_epi64(u1, u5), _mm_unpacklo_epi64(u2, u6), _mm_unpackhi_epi64(u2, u6),
                               _mm_unpacklo_epi64(u3, u7), _mm_unpackhi_epi64(u3, u7)};
      auto* r = reinterpret_cast<__m128i*>(rem.data() + i * N);
      if (q0 == 0) {
        for (int j = 0; j < N; ++j) _mm_store_si128(r + j, lane[j]);
        continue;
      }
      for (int j = 0; j < N; ++j) {
        const __m128i v = _mm_load_si128(r + j);
        _mm_store_si128(r + j, _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(v, fold, 0x00),
                                                           _mm_clmulepi64_si128(v, fold, 0x11)),
                                             lane[j]));
      }
    }
  }
  for (std::size_t i = 0; i < Pixels * N; ++i) Registers[i] = RegisterOfRemainder(rem[i].Bytes);
  TablePixels(Base, Offsets, Slices, Pixels, Registers, whole);
}

bool ClmulAvailable() noexcept {
  static const bool available = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
  return available;
}

#else

bool ClmulAvailable() noexcept { return false; }

#endif

#ifdef JDX_CRC_WIDE_CLMUL

// Whole steps of 16 slices of blocks of 4 pixels in the wide kernel, the slices left over through the table form,
// the pixels left over through the 128-bit kernel.
void WidePixels(const double* Base, const std::size_t* Offsets, std::size_t Slices, std::size_t Pixels,
                std::uint32_t* Registers) {
  const std::size_t whole = Slices / 16 * 16;
  const std::size_t blocks = Pixels / 4 * 4;
  if (whole == 0 || blocks == 0) {
    ClmulPixels(Base, Offsets, Slices, Pixels, Registers);
    return;
  }
  WideClmulRegisters(Base, Offsets, whole, blocks, Registers);
  TablePixels(Base, Offsets, Slices, blocks, Registers, whole);
  if (blocks < Pixels) ClmulPixels(Base + blocks, Offsets, Slices, Pixels - blocks, Registers + blocks * N);
}

#endif

TCrcKernel FastestKernel() noexcept {
  if (WideClmulAvailable() && ClmulAvailable()) return TCrcKernel::WideCarrylessMultiply;
  return ClmulAvailable() ? TCrcKernel::CarrylessMultiply : TCrcKernel::Table;
}

TCrcKernel& ChosenKernel() noexcept {
  static TCrcKernel kernel = FastestKernel();
  return kernel;
}

}  // namespace

bool CrcKernelAvailable(TCrcKernel Kernel) noexcept {
  switch (Kernel) {
    case TCrcKernel::Table: return true;
    case TCrcKernel::CarrylessMultiply: return ClmulAvailable();
    case TCrcKernel::WideCarrylessMultiply: return ClmulAvailable() && WideClmulAvailable();
  }
  return false;
}

TCrcKernel ActiveCrcKernel() noexcept { return ChosenKernel(); }

void SetCrcKernel(TCrcKernel Kernel) noexcept {
  if (CrcKernelAvailable(Kernel)) ChosenKernel() = Kernel;
}

void PixelCrcRegisters(TCrcKernel Kernel, const double* Base, const std::size_t* Offsets, std::size_t Slices,
                       std::size_t Pixels, std::uint32_t* Registers) {
#ifdef JDX_CRC_WIDE_CLMUL
  if (Kernel == TCrcKernel::WideCarrylessMultiply && CrcKernelAvailable(Kernel)) {
    WidePixels(Base, Offsets, Slices, Pixels, Registers);
    return;
  }
#endif
#ifdef JDX_CRC_CLMUL
  if (Kernel == TCrcKernel::CarrylessMultiply && ClmulAvailable()) {
    ClmulPixels(Base, Offsets, Slices, Pixels, Registers);
    return;
  }
#endif
  std::fill(Registers, Registers + Pixels * N, 0u);
  TablePixels(Base, Offsets, Slices, Pixels, Registers, 0);
}

}  // namespace detail
