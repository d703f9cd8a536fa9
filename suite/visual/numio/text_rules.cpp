#include "suite/visual/numio/text_rules.h"

#include <cstdint>

#include "platform/gui/system_locale.h"

namespace detail {
Byte ResolveDecSepMode(Byte DecSepMode) {
  if (DecSepMode != 0) return DecSepMode;
  return SystemDecimalSeparator() == '.' ? 1 : 2;
}
}  // namespace detail

namespace {

bool IsSeparator(char C, Byte Mode) {
  return (C == '.' && (Mode == 1 || Mode == 3)) || (C == ',' && (Mode == 2 || Mode == 3));
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsSign(char C) { return C == '+' || C == '-'; }

enum TFloatClass { fcSep, fcBlank, fcSign, fcDigit, fcExp, fcOther };

constexpr int End = 9;
constexpr int Reject = -1;
constexpr int ExpOrEnd = 10;  // state 6 when the exponent is allowed, End otherwise

// Next state by state (1..8) and character class.
constexpr std::int8_t FloatStates[9][6] = {
    {},
    {4, 1, 2, 3, Reject, Reject},         // 1 start
    {4, Reject, Reject, 3, Reject, Reject},  // 2 after sign
    {4, End, End, 3, ExpOrEnd, End},      // 3 integer digits
    {Reject, End, End, 5, ExpOrEnd, End},  // 4 after separator
    {Reject, End, End, 5, ExpOrEnd, End},  // 5 fraction digits
    {Reject, Reject, 7, 8, Reject, End},   // 6 after "E"
    {Reject, Reject, Reject, 8, Reject, End},  // 7 after exponent sign
    {End, End, End, 8, End, End},          // 8 exponent digits
};

constexpr int MaxExponent = 4200;

TFloatClass ClassifyFloat(char C, Byte Mode) {
  if (IsSeparator(C, Mode)) return fcSep;
  if (C == ' ') return fcBlank;
  if (IsSign(C)) return fcSign;
  if (IsDigit(C)) return fcDigit;
  if (C == 'E' || C == 'e') return fcExp;
  return fcOther;
}

template <class Pred>
bool AllOf(std::string_view S, Pred IsDigitOfBase) {
  if (S.empty()) return false;
  for (const char c : S)
    if (!IsDigitOfBase(c)) return false;
  return true;
}

Integer ScanDigits(std::string_view S, int& Pos, std::uint32_t Base) {
  const auto len = static_cast<int>(S.size());
  if (Pos < 1) return 0;
  while (Pos < len && S[static_cast<std::size_t>(Pos - 1)] == ' ') ++Pos;
  std::uint32_t acc = 0;
  while (Pos <= len) {
    char c = S[static_cast<std::size_t>(Pos - 1)];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const int d = c - '0';
    if (d < 0 || static_cast<std::uint32_t>(d) >= Base) break;
    acc = acc * Base + static_cast<std::uint32_t>(d);
    ++Pos;
  }
  return static_cast<Integer>(acc);
}

std::string DigitsOf(Integer Value, Byte Count, Byte MaxCount, unsigned Bits) {
  unsigned n = Count > MaxCount ? MaxCount : (Count == 0 ? 1 : Count);
  std::string out(n, '0');
  auto v = static_cast<std::uint32_t>(Value);
  const std::uint32_t mask = (1u << Bits) - 1;
  while (n > 0) {
    out[--n] = static_cast<char>('0' + (v & mask));
    v >>= Bits;
  }
  return out;
}

}  // namespace

bool IsValidFloatNumber(std::string_view S, bool AllowExponent, Byte DecSepMode) {
  if (S.empty()) return false;
  const Byte mode = detail::ResolveDecSepMode(DecSepMode);
  int state = 1;
  int exponent = 0;
  for (std::size_t i = 0;; ++i) {
    const char c = i < S.size() ? S[i] : '\x01';  // past the end: a character of class "other"
    int next = FloatStates[state][ClassifyFloat(c, mode)];
    if (next == ExpOrEnd) next = AllowExponent ? 6 : End;
    if (next == End) return true;
    if (next == Reject) return false;
    if (IsDigit(c) && next == 8) {
      exponent = (state == 8 ? exponent * 10 : 0) + (c - '0');
      if (exponent > MaxExponent) return false;
    }
    state = next;
  }
}

bool IsValidDecimalText(std::string_view S, Byte DecSepMode) {
  if (S.empty()) return false;
  const Byte mode = detail::ResolveDecSepMode(DecSepMode);
  enum { Start, AfterSign, AfterSep, IntDigits, FracDigits } state = Start;
  for (const char c : S) {
    const bool fraction = state == AfterSep || state == FracDigits;
    if (IsDigit(c)) {
      state = fraction ? FracDigits : IntDigits;
    } else if (fraction) {
      return false;  // a sign, any "." or "," and every other character
    } else if (IsSeparator(c, mode)) {
      state = AfterSep;
    } else if (IsSign(c) && state == Start) {
      state = AfterSign;
    } else {
      return false;
    }
  }
  return true;
}

bool IsValidIntText(std::string_view S) {
  if (S.empty()) return false;
  if (!IsDigit(S[0]) && !(S.size() > 1 && IsSign(S[0]))) return false;
  for (std::size_t i = 1; i < S.size(); ++i)
    if (!IsDigit(S[i])) return false;
  return true;
}

bool IsValidHexText(std::string_view S) {
  return AllOf(S, [](char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); });
}
bool IsValidOctText(std::string_view S) {
  return AllOf(S, [](char c) { return c >= '0' && c <= '7'; });
}
bool IsValidBinText(std::string_view S) {
  return AllOf(S, [](char c) { return c == '0' || c == '1'; });
}

Integer BinStrToInt(std::string_view S, int& Pos) { return ScanDigits(S, Pos, 2); }
Integer OctStrToInt(std::string_view S, int& Pos) { return ScanDigits(S, Pos, 8); }

std::string IntToOctDigits(Integer Value, Byte Count) { return DigitsOf(Value, Count, 11, 3); }
std::string IntToBinDigits(Integer Value, Byte Count) { return DigitsOf(Value, Count, 32, 1); }
