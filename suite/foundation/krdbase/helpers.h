#pragma once
// Small helpers of the numerics: one CRC-32 step, normal random numbers, exchange of two values.

#include <array>
#include <cstdint>

namespace detail {
constexpr std::array<std::uint32_t, 256> MakeCrc32Table() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}
// The step table of Crc32Step: entry n is the register change that byte n causes.
inline constexpr std::array<std::uint32_t, 256> kCrc32Table = MakeCrc32Table();
}  // namespace detail

// One byte step of the standard reflected CRC-32 (polynomial 0xEDB88320). The caller presets the register
// (0xFFFFFFFF) and complements the result.
inline std::uint32_t Crc32Step(std::uint8_t b, std::uint32_t c) { return detail::kCrc32Table[(c ^ b) & 0xFFu] ^ (c >> 8); }

// A standard normal random number (polar method). Every draw yields two values; the second is cached
// process-wide and returned by the next call.
double GaussRandomValue();

// Forgets the cached value of GaussRandomValue (done at start-up).
void ResetGaussRandomValue();

void SwapValues(std::int32_t& a, std::int32_t& b);
void SwapValues(double& a, double& b);
