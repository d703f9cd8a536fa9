#pragma once
// The checksum strings of the numeric containers (CRCofData): one CRC-32 register per byte position of an
// element, register j fed with byte j of every element in the container's order, bytes taken little-endian
// (IEEE 754 Doubles, two's-complement Int32). Each register is therefore the standard CRC-32 of the sequence of
// the j-th bytes. The string is the complemented registers in register order, each as 8 upper-case hexadecimal
// digits: 64 characters for Doubles, 32 for integers.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/runtime/types.h"
#include "suite/foundation/krdbase/helpers.h"

namespace detail {

// The string of Count registers whose final complement is already taken.
std::string CrcRegistersText(const std::uint32_t* Registers, int Count);

// One step of each of the N registers over the N low bytes of Bits (byte 0 to register 0).
template <int N>
inline void CrcStepBytes(std::uint32_t* Reg, std::uint64_t Bits) noexcept {
  for (int j = 0; j < N; ++j)
    Reg[j] = kCrc32Table[(Reg[j] ^ static_cast<std::uint32_t>(Bits >> (8 * j))) & 0xFFu] ^ (Reg[j] >> 8);
}

// The running checksum of a sequence of elements of type T (double or Integer), registers preset to 0xFFFFFFFF.
template <class T>
class TElementCrc {
public:
  static_assert(sizeof(T) == 8 || sizeof(T) == 4);
  static constexpr int N = static_cast<int>(sizeof(T));

  TElementCrc() noexcept { FReg.fill(0xFFFFFFFFu); }

  void Add(T Value) noexcept { CrcStepBytes<N>(FReg.data(), Bits(Value)); }
  // The Count elements at First, in order.
  void AddRange(const T* First, std::size_t Count) noexcept {
    std::array<std::uint32_t, N> reg = FReg;
    for (std::size_t i = 0; i < Count; ++i) CrcStepBytes<N>(reg.data(), Bits(First[i]));
    FReg = reg;
  }

  std::string Text() const {
    std::array<std::uint32_t, N> out;
    for (int j = 0; j < N; ++j) out[j] = ~FReg[j];
    return CrcRegistersText(out.data(), N);
  }

  static std::uint64_t Bits(T Value) noexcept {
    static_assert(std::endian::native == std::endian::little, "element bytes are taken in little-endian order");
    if constexpr (N == 8) return std::bit_cast<std::uint64_t>(Value);
    else return std::bit_cast<std::uint32_t>(Value);
  }

private:
  std::array<std::uint32_t, N> FReg;
};

}  // namespace detail
