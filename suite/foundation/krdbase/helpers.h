#pragma once
// Small helpers of the numerics: one CRC-32 step, normal random numbers, exchange of two values.

#include <cstdint>

// One byte step of the standard reflected CRC-32 (polynomial 0xEDB88320). The caller presets the register
// (0xFFFFFFFF) and complements the result.
std::uint32_t Crc32Step(std::uint8_t b, std::uint32_t c);

// A standard normal random number (polar method). Every draw yields two values; the second is cached
// process-wide and returned by the next call.
double GaussRandomValue();

// Forgets the cached value of GaussRandomValue (done at start-up).
void ResetGaussRandomValue();

void SwapValues(std::int32_t& a, std::int32_t& b);
void SwapValues(double& a, double& b);
