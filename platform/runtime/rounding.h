#pragma once
// Conversions of real numbers to integers.
//
// Round rounds halves to even, Trunc cuts toward zero. Both raise EInvalidOp "Invalid floating point operation"
// for a NaN, an infinity or a value outside Int64, instead of the undefined behaviour of a plain cast.

#include "platform/runtime/types.h"

Int64 Round(double X);
Int64 Trunc(double X);

namespace detail {
// The same rounding, saturated to the Integer range (NaN gives 0): for callers whose rule is to clamp.
Integer RoundClampInt32(double X);
Integer TruncClampInt32(double X);
// Round saturated to the Int64 range (halves to even); a NaN gives 0.
Int64 RoundSaturated(double X);
// A 64-bit value saturated to the Integer range.
Integer ClampInt32(Int64 X);
}  // namespace detail
