#pragma once
// Arithmetic shared by the fits of TCurveFit.

namespace detail {

// Raises EInvalidOp "Floating point division by zero": the error of a division that no guard of a fit catches.
[[noreturn]] void RaiseZeroDivide();

inline double CheckedQuotient(double Numerator, double Denominator) {
  if (Denominator == 0) RaiseZeroDivide();
  return Numerator / Denominator;
}

// The coefficient of determination of a least-squares fit of u from the normal equations: (Explained - Su^2 / n)
// / (Suu - Su^2 / n), where Explained is the sum of each coefficient times its right-hand side; 1 when u has no
// spread (Suu = Su^2 / n).
inline double DeterminationOf(double Explained, double Su, double Suu, double n) {
  const double centre = Su * Su / n;
  if (Suu == centre) return 1;
  return (Explained - centre) / (Suu - centre);
}

}  // namespace detail
