#pragma once
// Trimming, stripping, appending and padding of texts.

#include <string>
#include <string_view>

// S without leading and trailing blanks (character 32 only; tabs stay).
std::string TrimBlanks(std::string_view S);
// S without its leading run of Ch; may give "".
std::string StripLeadingChar(char Ch, std::string_view S);
// S without its trailing run of Ch, but a non-empty S keeps at least its first character ("000" gives "0").
std::string StripTrailingChar(char Ch, std::string_view S);
// A directory name with the directory separator "/" appended, unless S is empty or already ends with "/".
std::string AppendBackslash(std::string_view S);
// S with Ch appended, unless S is empty or already ends with Ch.
std::string AppendCharIfMissing(char Ch, std::string_view S);
// Exactly Len bytes: S padded with blanks on the right, or cut to its first Len bytes (a UTF-8 sequence that the cut
// would split is left out and its place padded with blanks).
std::string PadOrCutString(std::string_view S, unsigned char Len);

namespace detail {
// The first bytes of S, at most MaxLen of them, cut before a UTF-8 sequence that would be split. A short string of
// the suite is ShortString(S, 255).
std::string ShortString(std::string_view S, std::size_t MaxLen = 255);
}  // namespace detail
