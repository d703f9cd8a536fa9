#pragma once
// The wide carry-less multiply kernel of the per-pixel registers (pixel_crc.h): 256-bit registers (AVX2 with
// VPCLMULQDQ), built for x86-64 only. Each step takes 16 slices of 4 pixels and folds 32 remainders, two to a
// register, so that one instruction does the work of two of the 128-bit kernel and no fold waits on another.

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__)
#define JDX_CRC_WIDE_CLMUL 1
#endif

namespace detail {

// Whether the processor has AVX2 and VPCLMULQDQ and the operating system saves the 256-bit registers (cpuid and
// the extended control register); False where the kernel is not built.
bool WideClmulAvailable() noexcept;

#ifdef JDX_CRC_WIDE_CLMUL
// As PixelCrcRegisters for Slices a positive multiple of 16 and Pixels a multiple of 4; only where
// WideClmulAvailable.
void WideClmulRegisters(const double* Base, const std::size_t* Offsets, std::size_t Slices, std::size_t Pixels,
                        std::uint32_t* Registers);
#endif

}  // namespace detail
