#pragma once
// Bitwise combination of a target byte a with an operand byte b.

#include <cstdint>

#include "platform/runtime/types.h"

// a and b, a or b, a xor b, a and (not b), a or (not b), a xor (not b).
enum TLogicOp : std::uint8_t { loAND, loOR, loXOR, loANDNot, loORNot, loXORNot };

namespace detail {
inline Byte ApplyLogicOp(Byte a, Byte b, TLogicOp Operation) {
  switch (Operation) {
    case loAND: return static_cast<Byte>(a & b);
    case loOR: return static_cast<Byte>(a | b);
    case loXOR: return static_cast<Byte>(a ^ b);
    case loANDNot: return static_cast<Byte>(a & ~b);
    case loORNot: return static_cast<Byte>(a | ~b);
    case loXORNot: return static_cast<Byte>(a ^ ~b);
  }
  return a;
}
}  // namespace detail
