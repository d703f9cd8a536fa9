#include "suite/foundation/math1/numconv.h"

#include <algorithm>

namespace {

bool InText(std::string_view S, int Pos) { return Pos >= 1 && static_cast<std::size_t>(Pos) <= S.size(); }

char At(std::string_view S, int Pos) { return S[static_cast<std::size_t>(Pos) - 1]; }

// Skips blanks but never the last character.
void SkipBlanks(std::string_view S, int& Pos) {
  while (static_cast<std::size_t>(Pos) < S.size() && At(S, Pos) == ' ') ++Pos;
}

}  // namespace

std::string IntToZeroPaddedStr(Integer Value, Byte Digits) {
  const int n = std::max<int>(Digits, 1);
  UInt64 magnitude = Value < 0 ? static_cast<UInt64>(-static_cast<Int64>(Value)) : static_cast<UInt64>(Value);
  std::string s(static_cast<std::size_t>(n), '0');
  for (int i = n - 1; i >= 0 && magnitude > 0; --i, magnitude /= 10)
    s[static_cast<std::size_t>(i)] = static_cast<char>('0' + magnitude % 10);
  return Value < 0 ? "-" + s : s;
}

std::string IntToHexDigits(Integer Value, Byte Digits) {
  static const char hex[] = "0123456789ABCDEF";
  const int n = std::clamp<int>(Digits, 1, 8);
  auto bits = static_cast<Cardinal>(Value);
  std::string s(static_cast<std::size_t>(n), '0');
  for (int i = n - 1; i >= 0; --i, bits >>= 4) s[static_cast<std::size_t>(i)] = hex[bits & 15];
  return s;
}

Integer HexStrToInt(std::string_view S, int& Pos) {
  if (!InText(S, Pos)) return 0;
  SkipBlanks(S, Pos);
  Cardinal acc = 0;
  for (; InText(S, Pos); ++Pos) {
    const char c = At(S, Pos);
    if (c == '$' && Pos == 1) continue;
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else
      break;
    acc = acc * 16 + digit;
  }
  return static_cast<Integer>(acc);
}

Integer ScanDecimalInt(std::string_view S, int& Pos) {
  if (!InText(S, Pos)) return 0;
  SkipBlanks(S, Pos);
  bool negative = false;
  if (At(S, Pos) == '-' || At(S, Pos) == '+') {
    negative = At(S, Pos) == '-';
    ++Pos;
  }
  Cardinal acc = 0;
  for (; InText(S, Pos) && At(S, Pos) >= '0' && At(S, Pos) <= '9'; ++Pos)
    acc = acc * 10 + static_cast<Cardinal>(At(S, Pos) - '0');
  return static_cast<Integer>(negative ? 0u - acc : acc);
}
