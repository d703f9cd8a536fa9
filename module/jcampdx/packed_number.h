#pragma once
// The scanner of the packed data lines of a JCAMP-DX table: numbers joined by their signs, without blanks or
// decimal points ("4000+12-3+7" holds 4000, 12, -3 and 7).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "suite/foundation/math1/scanfloat.h"

namespace detail {

// Raises EKRDJcampError "error during Jcamp/dx decoding: " followed by Text.
[[noreturn]] void RaiseJcampDecodingError(std::string_view Text);

// Reads the number that starts at Line[Pos] (0-based): an optional sign, then digits up to the end of the line
// or up to the next sign, which stays in place as the sign of the next number. False, with Value and Pos
// untouched, when Pos is at the end of the line. Any other character (a blank, a decimal point, a letter, a tab)
// and a sign without digits raise the decoding error with the text collected for the number so far.
//
// Up to 15 digits the value is the exact integer; longer digit runs go through ScanFloatNumber, which rounds
// them as any other decimal text. Inline: the reader calls it once per ordinate.
inline bool ScanPackedNumber(std::string_view Line, std::size_t& Pos, double& Value) {
  const char* const begin = Line.data() + Pos;
  const char* const end = Line.data() + Line.size();
  if (begin >= end) return false;
  const char* p = begin;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  const char* const digits = p;
  std::uint64_t acc = 0;  // wraps harmlessly beyond 19 digits; only used up to 15
  while (p != end && static_cast<unsigned char>(*p - '0') < 10) {
    acc = acc * 10 + static_cast<unsigned>(*p - '0');
    ++p;
  }
  const auto taken = static_cast<std::size_t>(p - begin);
  if ((p != end && *p != '+' && *p != '-') || p == digits) RaiseJcampDecodingError(std::string_view(begin, taken));
  if (p - digits <= 15) {
    const auto magnitude = static_cast<double>(acc);
    Value = negative ? -magnitude : magnitude;
  } else {
    int pos = 1;
    Value = ScanFloatNumber(std::string_view(begin, taken), true, 3, pos);
  }
  Pos += taken;
  return true;
}

}  // namespace detail
