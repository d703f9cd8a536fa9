#include "suite/numerics/crc/element_crc.h"

#include "suite/foundation/math1/numconv.h"

namespace detail {

std::string CrcRegistersText(const std::uint32_t* Registers, int Count) {
  std::string s;
  s.reserve(static_cast<std::size_t>(Count) * 8);
  for (int j = 0; j < Count; ++j) s += IntToHexDigits(static_cast<Integer>(Registers[j]), 8);
  return s;
}

}  // namespace detail
