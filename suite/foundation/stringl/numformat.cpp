#include "suite/foundation/stringl/numformat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/runtime/formatting.h"
#include "suite/foundation/krdbase/constants.h"
#include "suite/foundation/stringl/trimpad.h"

namespace {

// The scientific form with four exponent digits cut to two: the first two exponent digits are dropped, and when
// they were not "00" the whole text becomes "*".
std::string TwoDigitExponent(double Value, int Width) {
  std::string s = StrReal(Value, Width + 2, -1);
  const auto e = s.find('E');
  if (e == std::string::npos) return s;
  const bool fits = s.compare(e + 2, 2, "00") == 0;
  s.erase(e + 2, 2);
  if (!fits) std::fill(s.begin(), s.end(), '*');
  return s;
}

void ZeroFill(std::string& S) {
  const auto first = S.find_first_not_of(' ');
  if (first == std::string::npos) {
    std::fill(S.begin(), S.end(), '0');
    return;
  }
  std::fill(S.begin(), S.begin() + static_cast<std::ptrdiff_t>(first), '0');
  if (S[first] == '-') {
    S[first] = '0';
    S[0] = '-';
  }
}

}  // namespace

std::string FormatReal(double Value, int Width, int Decimals) {
  const int w = std::min(std::abs(Width), 255);
  std::string s = Decimals == -2 ? TwoDigitExponent(Value, w) : StrReal(Value, w, Decimals);
  if (Width < 0) ZeroFill(s);
  return s;
}

std::string FormatSignificant(double Value, int Width, int Digits) {
  if (Value == 0) return StrReal(Value, Width, Digits - 1);
  if (!std::isfinite(Value)) return FormatReal(Value, Width, 0);
  const int e = static_cast<int>(std::floor(std::log(std::fabs(Value)) / Ln10 + 1));
  const bool scientific = e > Digits ? e > Width - 1 : e < Digits - Width + 3;
  if (scientific) return FormatReal(Value, std::max(Width, Digits + 6), -2);
  return StrReal(Value, Width, e > Digits ? 0 : Digits - e);
}

std::string FormatSignificant(double Value, int Width, int Digits, bool Trim) {
  std::string s = FormatSignificant(Value, Width, Digits);
  return Trim ? TrimBlanks(s) : s;
}
