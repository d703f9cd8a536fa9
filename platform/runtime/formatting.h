#pragma once
// The runtime's conversions between real numbers and text. Every routine uses a point as decimal separator and
// never consults the locale.

#include <string>
#include <string_view>

#include "platform/runtime/types.h"

// The runtime's Str(X:Width:Decimals).
//
// Decimals >= 0 gives the fixed form: "-" for a negative value (also one that rounds to zero), the integer digits
// (at least "0") and, for Decimals > 0, "." and Decimals digits. The magnitude is expanded to 18 significant
// digits (later digits read as "0") and rounded half up at the last decimal; Decimals is capped at 216. A
// magnitude above 2^119, or a non-zero one below 1e-35, takes the scientific form instead.
//
// Decimals < 0 gives the scientific form: Width is raised to at least 10; "-" or a blank, one digit, ".",
// min(Width - 9, 17) digits, "E", the exponent's sign and four exponent digits, with Width - 26 blanks in front
// when Width exceeds 26, so the text is exactly Width characters long; the mantissa is rounded half up to
// Width - 8 significant digits (at most 18).
//
// Infinities and NaN give "+Inf", "-Inf" and "Nan". Every text is right-aligned with blanks to Width (capped at
// 255; a negative Width counts as 0) and never cut when it is longer.
std::string StrReal(double X, int Width, int Decimals);
// The runtime's Str(X:Width): the scientific form of StrReal.
std::string StrRealWidth(double X, int Width);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// The runtime's FloatToStrF. Precision is the number of significant digits (1..18, clamped); the value is
// rounded half up to them first, and then to the decimals of the format.
// - ffGeneral: the shorter form: fixed without trailing zeros when the value has at most Precision integer
//   digits and a magnitude of at least 0.0001 (0 gives "0"); otherwise scientific, "1.25E20", "5E-5": trailing
//   zeros dropped, an exponent sign only when negative, at least Digits (0..4) exponent digits.
// - ffExponent: "d.dddE+dd": Precision digits, a sign always, at least Digits (0..4) exponent digits.
// - ffFixed: Digits (0..18) decimals; ffGeneral's scientific form when the value has more than Precision
//   integer digits.
// - ffNumber: as ffFixed with "," between groups of three integer digits. ffCurrency: the same as ffNumber (the
//   text carries no currency symbol).
// Infinities and NaN give "INF", "-INF" and "NAN".
std::string FloatToStrF(double V, TFloatFormat F, int Precision, int Digits);
// FloatToStrF(V, ffGeneral, 15, 0).
std::string FloatToStr(double V);

// The runtime's FormatFloat. Fmt holds up to three sections separated by ";": positive (and the default), negative
// (written without the minus sign) and zero. In a section: "0" a digit that is always written, "#" a digit written
// only when significant, the first "." the decimal point, "," anywhere among the integer placeholders groups the
// integer digits by three, "E+" / "E-" / "e+" / "e-" followed by "0"s the scientific form (the "+" writes the
// sign also for positive exponents), text in single or double quotes and every other character literally. A value
// with 18 or more integer digits is written as by FloatToStr, as is everything for an empty Fmt. The value is
// rounded half up to 15 significant digits first, then to the placeholders.
std::string FormatFloat(std::string_view Fmt, double V);

// Strict decimal text to Double: optional blanks, an optional sign, digits with at most one ".", at least one
// digit, an optional exponent ("E" or "e", optional sign, digits), optional blanks. False for anything else and for
// a value beyond the Double range (a value too small for a Double gives 0 or a denormal number).
bool TryStrToFloat(std::string_view S, double& V);
// As TryStrToFloat; raises EConvertError "'<S>' is not a valid floating point value".
double StrToFloat(std::string_view S);

namespace detail {
// A finite value expanded to 18 significant decimal digits, correctly rounded: |X| = d1.d2...d18 * 10^Exp10.
// Zero gives 18 "0" digits and Exp10 0.
struct TDecimalExpansion {
  char Digits[18];
  int Exp10;
  bool Negative;
};
TDecimalExpansion ExpandDecimal(double X);

// The expansion rounded half up to Count (1..18) significant digits, the rest "0".
TDecimalExpansion LimitDigits(const TDecimalExpansion& E, int Count);
// The expansion rounded half up so that it keeps Count significant digits (beyond the 18th they are "0"); Out
// receives them and the result is the decimal exponent of Out's first digit. A carry out of all nines gives "1"
// followed by Count zeros and the exponent Exp10 + 1, so that Out still ends at the same decimal position. For
// Count 0 Out is "1" (exponent Exp10 + 1) when the first digit is 5 or more, else empty; for Count < 0 empty.
int RoundDecimal(const TDecimalExpansion& E, int Count, std::string& Out);

// Decimal text of the form [-]digits[.digits][(E|e)[+|-]digits], checked by the caller, to the nearest Double. A
// magnitude beyond the Double range gives an infinity with its sign, one below it 0.
double ConvertDecimalText(std::string_view Text);
}  // namespace detail
