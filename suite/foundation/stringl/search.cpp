#include "suite/foundation/stringl/search.h"

#include <algorithm>

#include "platform/runtime/strings.h"

int IndexOfStringInList(std::string_view S, bool MatchCase, std::span<const std::string_view> List) {
  for (std::size_t i = 0; i < List.size(); ++i) {
    if (MatchCase ? List[i] == S : SameText(List[i], S)) return static_cast<int>(i) + 1;
  }
  return 0;
}

int IndexOfStringInList(std::string_view S, bool MatchCase, std::initializer_list<std::string_view> List) {
  return IndexOfStringInList(S, MatchCase, std::span<const std::string_view>(List.begin(), List.size()));
}

int IndexOfStringInList(std::string_view S, std::span<const std::string_view> List) {
  return IndexOfStringInList(S, true, List);
}

int IndexOfStringInList(std::string_view S, std::initializer_list<std::string_view> List) {
  return IndexOfStringInList(S, true, List);
}

std::string ReplaceCharInString(std::string_view S, char OldChar, char NewChar) {
  std::string r(S);
  std::replace(r.begin(), r.end(), OldChar, NewChar);
  return r;
}

namespace {

// 0-based index of the first occurrence of Sub in S at or after From, npos when none.
std::size_t FindFrom(std::string_view Sub, std::string_view S, std::size_t From, bool IgnoreCase) {
  if (!IgnoreCase) return S.find(Sub, From);
  if (Sub.size() > S.size()) return std::string_view::npos;
  for (std::size_t i = From; i + Sub.size() <= S.size(); ++i) {
    if (SameText(S.substr(i, Sub.size()), Sub)) return i;
  }
  return std::string_view::npos;
}

}  // namespace

int PosOfNthOccurrence(std::string_view SubText, std::string_view S, int StartPos, int N, bool IgnoreCase) {
  if (N <= 0 || SubText.empty()) return 0;
  std::size_t from = static_cast<std::size_t>(std::max(StartPos, 1) - 1);
  for (int hit = 1;; ++hit) {
    if (from > S.size()) return 0;
    const std::size_t at = FindFrom(SubText, S, from, IgnoreCase);
    if (at == std::string_view::npos) return 0;
    if (hit == N) return static_cast<int>(at) + 1;
    from = at + SubText.size();
  }
}

std::string ReplaceSubstring(std::string_view S, std::string_view OldText, std::string_view NewText,
                             bool IgnoreCase) {
  if (OldText.empty()) return std::string(S);
  std::string r;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = FindFrom(OldText, S, from, IgnoreCase);
    if (at == std::string_view::npos) break;
    r.append(S.substr(from, at - from));
    r.append(NewText);
    from = at + OldText.size();
  }
  r.append(S.substr(from));
  return r;
}

int CountCharInString(char Ch, std::string_view S, bool MatchCase) {
  if (MatchCase) return static_cast<int>(std::count(S.begin(), S.end(), Ch));
  const char up = UpCase(Ch);
  return static_cast<int>(std::count_if(S.begin(), S.end(), [up](char c) { return UpCase(c) == up; }));
}
