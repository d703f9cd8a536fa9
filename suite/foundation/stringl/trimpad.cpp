#include "suite/foundation/stringl/trimpad.h"

#include "platform/runtime/utf8.h"

std::string TrimBlanks(std::string_view S) {
  const auto first = S.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(S.substr(first, S.find_last_not_of(' ') - first + 1));
}

std::string StripLeadingChar(char Ch, std::string_view S) {
  const auto first = S.find_first_not_of(Ch);
  return first == std::string_view::npos ? std::string() : std::string(S.substr(first));
}

std::string StripTrailingChar(char Ch, std::string_view S) {
  std::size_t n = S.size();
  while (n > 1 && S[n - 1] == Ch) --n;
  return std::string(S.substr(0, n));
}

std::string AppendCharIfMissing(char Ch, std::string_view S) {
  std::string r(S);
  if (!r.empty() && r.back() != Ch) r += Ch;
  return r;
}

std::string AppendBackslash(std::string_view S) { return AppendCharIfMissing('/', S); }

std::string detail::ShortString(std::string_view S, std::size_t MaxLen) {
  return std::string(S.substr(0, Utf8CutPoint(S, MaxLen)));
}

std::string PadOrCutString(std::string_view S, unsigned char Len) {
  std::string r = detail::ShortString(S, Len);
  r.resize(Len, ' ');
  return r;
}
