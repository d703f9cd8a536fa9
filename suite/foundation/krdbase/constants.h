#pragma once
// Numeric constants shared by the suite.

// Stands for infinity; start value of minimum and maximum searches.
inline constexpr double MaxReal = 1.7e38;
// Start distance of nearest-value searches, clamp of number scanning.
inline constexpr double MaxRealDouble = 1.7e308;
inline constexpr double Ln10 = 2.302585092994046;
inline constexpr double Sqrt2 = 1.4142135623730951;
// Natural logarithm of the smallest positive Double.
inline constexpr double LnMinDouble = -744.4281322176367;
