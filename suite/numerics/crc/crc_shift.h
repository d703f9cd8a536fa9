#pragma once
// Joining CRC-32 registers of sequences hashed apart. One byte step is linear over GF(2) in the register and
// in the byte (the step table satisfies T[a ^ b] = T[a] ^ T[b]), so the register after a sequence S that
// started from register c is Shift(c) ^ R, where R is the register after S started from 0 and Shift is the
// change of a register over as many zero bytes as S has. Hashing blocks of a long sequence from 0 in any order
// and joining them in sequence order with Shift therefore gives the register of the whole sequence.

#include <array>
#include <cstdint>

#include "platform/runtime/types.h"

namespace detail {

// Shift over Len zero bytes (0 or more), applied in four table lookups.
class TCrcShift {
public:
  explicit TCrcShift(Int64 Len);
  std::uint32_t operator()(std::uint32_t c) const noexcept {
    return FTab[0][c & 0xFFu] ^ FTab[1][(c >> 8) & 0xFFu] ^ FTab[2][(c >> 16) & 0xFFu] ^ FTab[3][c >> 24];
  }

private:
  std::array<std::array<std::uint32_t, 256>, 4> FTab;
};

}  // namespace detail
