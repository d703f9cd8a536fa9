#include "suite/foundation/math1/scanfloat.h"

#include <cmath>
#include <cstdint>

#include "platform/runtime/formatting.h"
#include "suite/foundation/krdbase/constants.h"

namespace {

enum TCharClass { ccSep, ccBlank, ccSign, ccDigit, ccExp, ccOther };

constexpr int Done = 9;
constexpr int Failed = -1;

// Next state by state (1..8) and character class; 6 in the "E" column is taken only when exponents are allowed.
constexpr std::int8_t Transitions[9][6] = {
    {},
    {4, 1, 2, 3, Failed, Failed},          // 1 start
    {4, Failed, Failed, 3, Failed, Failed}, // 2 after sign
    {4, Done, Done, 3, 6, Done},            // 3 integer digits
    {Failed, Done, Done, 5, 6, Done},       // 4 after separator
    {Failed, Done, Done, 5, 6, Done},       // 5 fraction digits
    {Failed, Failed, 7, 8, Failed, Done},   // 6 after E
    {Failed, Failed, Failed, 8, Failed, Done},  // 7 after exponent sign
    {Done, Done, Done, 8, Done, Done},      // 8 exponent digits
};

// Significant digits kept for the conversion. 800 digits decide the rounding of every Double; later non-zero
// digits are represented by one sticky digit.
constexpr int MaxDigits = 800;
constexpr int MaxExponentDigits = 4200;

const double ExactPowersOf10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

TCharClass Classify(char C, int DecSepMode) {
  if (C >= '0' && C <= '9') return ccDigit;
  if ((C == '.' && (DecSepMode == 1 || DecSepMode == 3)) || (C == ',' && (DecSepMode == 2 || DecSepMode == 3)))
    return ccSep;
  switch (C) {
    case ' ': return ccBlank;
    case '+':
    case '-': return ccSign;
    case 'E':
    case 'e': return ccExp;
    default: return ccOther;
  }
}

}  // namespace

double ScanFloatNumber(std::string_view S, bool AllowExponent, int DecSepMode, int& Pos) {
  char digits[MaxDigits + 1];
  int kept = 0;              // significant digits in digits[]
  bool sticky = false;       // a non-zero digit beyond the kept ones
  std::int64_t shift = 0;    // value = 0.digits * 10^(shift + exponent)
  std::uint64_t mantissa = 0;  // the first 19 kept digits as an integer
  bool negative = false, expNegative = false;
  int exponent = 0;

  const auto len = static_cast<std::int64_t>(S.size());
  std::int64_t p = Pos;
  int state = 1;
  for (;;) {
    // Outside the text the character is one that is no digit, separator, sign or blank.
    const char c = (p >= 1 && p <= len) ? S[static_cast<std::size_t>(p - 1)] : 'Z';
    ++p;
    const TCharClass cls = Classify(c, DecSepMode);
    int next = Transitions[state][cls];
    if (next == 6 && state != 6 && !AllowExponent) next = Done;
    if (next == Done || next == Failed) {
      state = next;
      break;
    }
    if (cls == ccSign) {
      (state == 1 ? negative : expNegative) = c == '-';
    } else if (cls == ccDigit) {
      const int d = c - '0';
      if (next == 8) {
        if (exponent <= MaxExponentDigits) exponent = exponent * 10 + d;
      } else if (kept == 0 && d == 0) {
        if (next == 5) --shift;  // a zero between the separator and the first significant digit
      } else {
        if (next == 3) ++shift;
        if (kept < MaxDigits) {
          digits[kept++] = c;
          if (kept <= 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(d);
        } else if (d != 0) {
          sticky = true;
        }
      }
    }
    state = next;
  }
  Pos = static_cast<int>(p - 1);
  if (state == Failed) return 0;

  double value = 0;
  const std::int64_t exp10 = shift + (expNegative ? -exponent : exponent);
  if (kept == 0) {
    value = 0;
  } else if (const std::int64_t p10 = exp10 - kept; kept <= 15 && p10 >= -22 && p10 <= 22) {
    // Both the mantissa and the power of ten are exact Doubles, so one operation rounds correctly.
    const auto m = static_cast<double>(mantissa);
    value = p10 >= 0 ? m * ExactPowersOf10[p10] : m / ExactPowersOf10[-p10];
  } else {
    char text[MaxDigits + 32];
    char* t = text;
    *t++ = '0';
    *t++ = '.';
    for (int i = 0; i < kept; ++i) *t++ = digits[i];
    if (sticky) *t++ = '1';
    *t++ = 'E';
    std::int64_t e = exp10 < -9999999 ? -9999999 : (exp10 > 9999999 ? 9999999 : exp10);
    if (e < 0) {
      *t++ = '-';
      e = -e;
    }
    char rev[8];
    int n = 0;
    do {
      rev[n++] = static_cast<char>('0' + e % 10);
      e /= 10;
    } while (e > 0);
    while (n > 0) *t++ = rev[--n];
    value = detail::ConvertDecimalText(std::string_view(text, static_cast<std::size_t>(t - text)));
  }
  if (value > MaxRealDouble) value = MaxRealDouble;
  return negative ? -value : value;
}
