#pragma once
// Number texts with a field width: the fixed and the scientific forms of the runtime's Str(X:W:D), with the
// suite's two-digit exponent form and zero filling.

#include <string>

// Value in a field of |Width| characters (capped at 255), never cut:
// - Decimals >= 0: fixed form with that many decimals (scientific for magnitudes above 2^119 or non-zero ones
//   below 1e-35); Decimals -2: scientific form with a two-digit exponent, exactly |Width| characters but at least 8
//   ("*" in every place when the exponent needs three digits); other negative Decimals: scientific form with a
//   four-digit exponent, at least 10 characters. "+Inf", "-Inf" and "Nan" for the non-finite values.
// - Width < 0 fills with zeros: the leading blanks become "0", and a "-" that followed them moves to the front
//   (Width -8, Decimals 2 gives "-0001.50").
std::string FormatReal(double Value, int Width, int Decimals);

// Value with Digits significant digits in a field of Width characters: the fixed form with the decimals that the
// digits leave, or FormatReal(Value, max(Width, Digits + 6), -2) when the number does not fit. The number of
// integer digits is taken as Floor(ln|Value| / Ln10 + 1) (so 1000 counts as 3 digits, and gets one decimal more).
// Non-finite values give the texts of FormatReal.
std::string FormatSignificant(double Value, int Width, int Digits);
// As above; when Trim is true, the blanks at both ends are removed.
std::string FormatSignificant(double Value, int Width, int Digits, bool Trim);
