#pragma once
// The range convention shared by the matrix classes, and the bound clamping of their block copies.

#include "platform/runtime/types.h"

namespace detail {

// Makes (Low, High) a valid 1-based range of a dimension with n entries:
// 0, 0 selects the whole dimension (1, n; for n = 0 that is the empty range 1, 0); otherwise each bound is
// clamped to 1..n on its own and a reversed pair is exchanged, so any other pair selects at least one entry
// when n >= 1 and gives 0, 0 when n = 0.
void MakeValidRange(Integer& Low, Integer& High, Integer n);

// Clamps one source bound of a block copy: below 1 becomes 1, then above n becomes n (0 for an empty
// dimension). Unlike MakeValidRange, 0 means no whole dimension.
Integer ClampSourceBound(Integer Bound, Integer n);

// Clamps both bounds with ClampSourceBound and exchanges a reversed pair.
void ClampSourceRange(Integer& Low, Integer& High, Integer n);

}  // namespace detail
