#pragma once
// The runtime's basic value types, by the names the system uses for them.

#include <cstdint>

using Integer = std::int32_t;
using Cardinal = std::uint32_t;
using Byte = std::uint8_t;
using Word = std::uint16_t;
using ShortInt = std::int8_t;
using SmallInt = std::int16_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using Extended = double;

// Days since 1899-12-30; the time of day is the fraction.
using TDateTime = double;
