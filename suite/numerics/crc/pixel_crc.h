#pragma once
// The per-pixel registers of the cube checksum: for each pixel of a run of pixels, the eight CRC-32 registers
// of its values (register j over byte j of each value, see element_crc.h), each run from 0 without complement,
// ready to be joined with TCrcShift. Three kernels compute them bit for bit alike: the table form everywhere,
// carry-less multiplication on 128-bit registers where the processor offers it, and on 256-bit registers where
// it also has AVX2 with VPCLMULQDQ (64-bit builds); the fastest available is chosen at run time.

#include <cstddef>
#include <cstdint>

namespace detail {

enum class TCrcKernel { Table, CarrylessMultiply, WideCarrylessMultiply };

// Whether this processor runs the kernel (the table form always).
bool CrcKernelAvailable(TCrcKernel Kernel) noexcept;
// The kernel the checksums use: the fastest available unless SetCrcKernel chose another.
TCrcKernel ActiveCrcKernel() noexcept;
// Chooses the kernel of later checksums; one that this processor lacks is ignored. For tests and benchmarks.
void SetCrcKernel(TCrcKernel Kernel) noexcept;

// Pixel i (0..Pixels - 1) has the values Base[Offsets[q] + i], q = 0..Slices - 1, in this order; its registers
// go to Registers[8 i .. 8 i + 7].
void PixelCrcRegisters(TCrcKernel Kernel, const double* Base, const std::size_t* Offsets, std::size_t Slices,
                       std::size_t Pixels, std::uint32_t* Registers);

}  // namespace detail
