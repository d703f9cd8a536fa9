#include "platform/runtime/strings.h"

#include <charconv>
#include <limits>

#include "platform/runtime/exceptions.h"

std::string Copy(std::string_view S, Int64 Index, Int64 Count) {
  const Int64 len = static_cast<Int64>(S.size());
  Int64 start = Index < 1 ? 0 : Index - 1;
  if (start > len) start = len;
  if (Count <= 0) return {};
  Int64 n = len - start;
  if (n > Count) n = Count;
  return std::string(S.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(n)));
}

std::string Copy(std::string_view S, Int64 Index) {
  return Copy(S, Index, std::numeric_limits<Int64>::max());
}

Int64 Pos(std::string_view Substr, std::string_view S, Int64 Offset) {
  if (Substr.empty() || Offset < 1 || Offset > static_cast<Int64>(S.size())) return 0;
  const auto at = S.find(Substr, static_cast<std::size_t>(Offset - 1));
  return at == std::string_view::npos ? 0 : static_cast<Int64>(at) + 1;
}

void Delete(std::string& S, Int64 Index, Int64 Count) {
  const Int64 len = static_cast<Int64>(S.size());
  if (Index < 1 || Index > len || Count <= 0) return;
  const Int64 n = Count > len - Index + 1 ? len - Index + 1 : Count;
  S.erase(static_cast<std::size_t>(Index - 1), static_cast<std::size_t>(n));
}

void Insert(std::string_view Source, std::string& S, Int64 Index) {
  const Int64 len = static_cast<Int64>(S.size());
  Int64 at = Index < 1 ? 0 : Index - 1;
  if (at > len) at = len;
  S.insert(static_cast<std::size_t>(at), Source);
}

char UpCase(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }

static char LoCase(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

std::string UpperCase(std::string_view S) {
  std::string r(S);
  for (char& c : r) c = UpCase(c);
  return r;
}

std::string LowerCase(std::string_view S) {
  std::string r(S);
  for (char& c : r) c = LoCase(c);
  return r;
}

int CompareText(std::string_view A, std::string_view B) {
  const std::size_t n = A.size() < B.size() ? A.size() : B.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto a = static_cast<unsigned char>(UpCase(A[i]));
    const auto b = static_cast<unsigned char>(UpCase(B[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  if (A.size() == B.size()) return 0;
  return A.size() < B.size() ? -1 : 1;
}

bool SameText(std::string_view A, std::string_view B) { return A.size() == B.size() && CompareText(A, B) == 0; }

static bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string TrimLeft(std::string_view S) {
  std::size_t i = 0;
  while (i < S.size() && IsTrimmed(S[i])) ++i;
  return std::string(S.substr(i));
}

std::string TrimRight(std::string_view S) {
  std::size_t n = S.size();
  while (n > 0 && IsTrimmed(S[n - 1])) --n;
  return std::string(S.substr(0, n));
}

std::string Trim(std::string_view S) { return TrimLeft(TrimRight(S)); }

std::string IntToStr(Int64 Value) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, Value);
  return std::string(buf, res.ptr);
}

bool TryStrToInt64(std::string_view S, Int64& Value) {
  std::size_t i = 0;
  while (i < S.size() && S[i] == ' ') ++i;
  bool negative = false;
  if (i < S.size() && (S[i] == '+' || S[i] == '-')) {
    negative = S[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < S.size() && S[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < S.size() && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= S.size()) return false;
  UInt64 magnitude = 0;
  const char* first = S.data() + i;
  const char* last = S.data() + S.size();
  const auto res = std::from_chars(first, last, magnitude, base);
  if (res.ec != std::errc() || res.ptr != last) return false;
  constexpr UInt64 maxPos = static_cast<UInt64>(std::numeric_limits<Int64>::max());
  if (negative) {
    if (magnitude > maxPos + 1) return false;
    Value = magnitude == maxPos + 1 ? std::numeric_limits<Int64>::min() : -static_cast<Int64>(magnitude);
  } else {
    if (magnitude > maxPos) return false;
    Value = static_cast<Int64>(magnitude);
  }
  return true;
}

bool TryStrToInt(std::string_view S, Integer& Value) {
  Int64 v = 0;
  if (!TryStrToInt64(S, v) || v < std::numeric_limits<Integer>::min() || v > std::numeric_limits<Integer>::max())
    return false;
  Value = static_cast<Integer>(v);
  return true;
}

[[noreturn]] static void RaiseNotInteger(std::string_view S) {
  throw EConvertError("'" + std::string(S) + "' is not a valid integer value");
}

Integer StrToInt(std::string_view S) {
  Integer v = 0;
  if (!TryStrToInt(S, v)) RaiseNotInteger(S);
  return v;
}

Integer StrToIntDef(std::string_view S, Integer Default) {
  Integer v = 0;
  return TryStrToInt(S, v) ? v : Default;
}
