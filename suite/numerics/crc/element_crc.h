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

// Tables of the four-byte step: entry n of table k is the register change of byte n followed by k zero bytes.
constexpr std::array<std::array<std::uint32_t, 256>, 4> MakeCrc32Slices() {
  std::array<std::array<std::uint32_t, 256>, 4> t{};
  t[0] = kCrc32Table;
  for (int k = 1; k < 4; ++k)
    for (int n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ kCrc32Table[t[k - 1][n] & 0xFFu];
  return t;
}
inline constexpr std::array<std::array<std::uint32_t, 256>, 4> kCrc32Slices = MakeCrc32Slices();

// Four elements at once: each of the N registers steps over byte j of E[0], E[1], E[2], E[3] in this order,
// with the result of four calls of CrcStepBytes but a quarter of the dependent steps (slicing by four).
template <int N>
inline void CrcStep4Elements(std::uint32_t* Reg, const std::uint64_t* E) noexcept {
  // Gather byte j of the four elements into word j (E[0]'s byte lowest) by interleaving bytes, then pairs.
  constexpr std::uint64_t kBytes = 0x00FF00FF00FF00FFull;
  constexpr std::uint64_t kPairs = 0x0000FFFF0000FFFFull;
  const std::uint64_t even01 = (E[0] & kBytes) | ((E[1] & kBytes) << 8);
  const std::uint64_t odd01 = ((E[0] >> 8) & kBytes) | (E[1] & ~kBytes);
  const std::uint64_t even23 = (E[2] & kBytes) | ((E[3] & kBytes) << 8);
  const std::uint64_t odd23 = ((E[2] >> 8) & kBytes) | (E[3] & ~kBytes);
  const std::uint64_t w04 = (even01 & kPairs) | ((even23 & kPairs) << 16);
  const std::uint64_t w26 = ((even01 >> 16) & kPairs) | (even23 & ~kPairs);
  const std::uint64_t w15 = (odd01 & kPairs) | ((odd23 & kPairs) << 16);
  const std::uint64_t w37 = ((odd01 >> 16) & kPairs) | (odd23 & ~kPairs);
  const std::uint32_t w[8] = {static_cast<std::uint32_t>(w04),       static_cast<std::uint32_t>(w15),
                              static_cast<std::uint32_t>(w26),       static_cast<std::uint32_t>(w37),
                              static_cast<std::uint32_t>(w04 >> 32), static_cast<std::uint32_t>(w15 >> 32),
                              static_cast<std::uint32_t>(w26 >> 32), static_cast<std::uint32_t>(w37 >> 32)};
  for (int j = 0; j < N; ++j) {
    const std::uint32_t c = Reg[j] ^ w[j];
    Reg[j] = kCrc32Slices[3][c & 0xFFu] ^ kCrc32Slices[2][(c >> 8) & 0xFFu] ^
             kCrc32Slices[1][(c >> 16) & 0xFFu] ^ kCrc32Slices[0][c >> 24];
  }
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
