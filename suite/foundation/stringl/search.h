#pragma once
// Looking up, counting, finding and replacing in texts.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// 1-based index of the first element of List equal to S, 0 when none. The second form compares without regard to
// the case of ASCII letters when MatchCase is false.
int IndexOfStringInList(std::string_view S, std::span<const std::string_view> List);
int IndexOfStringInList(std::string_view S, std::initializer_list<std::string_view> List);
int IndexOfStringInList(std::string_view S, bool MatchCase, std::span<const std::string_view> List);
int IndexOfStringInList(std::string_view S, bool MatchCase, std::initializer_list<std::string_view> List);

std::string ReplaceCharInString(std::string_view S, char OldChar, char NewChar);

// Position in S of the N-th occurrence of SubText at or after StartPos (StartPos <= 0 counts as 1); occurrences do
// not overlap. 0 when there are fewer, for N <= 0 and for an empty SubText. IgnoreCase folds ASCII letters.
int PosOfNthOccurrence(std::string_view SubText, std::string_view S, int StartPos, int N, bool IgnoreCase);

// S with every occurrence of OldText replaced by NewText, found from the left; the search goes on behind the
// inserted text, so NewText is never searched again. An empty OldText changes nothing.
std::string ReplaceSubstring(std::string_view S, std::string_view OldText, std::string_view NewText,
                             bool IgnoreCase);

// Occurrences of Ch in S; when MatchCase is false, ASCII letters are counted without regard to case.
int CountCharInString(char Ch, std::string_view S, bool MatchCase);
