#pragma once
// The smallest value a logarithmic axis maps: range ends, MinRange and values at or below it are not taken.

namespace detail {

inline constexpr double LogFloor = 1e-100;

}  // namespace detail
