#pragma once
// The check marker of a stored text of a check column: its first character, "X" (or anything but a blank) for
// checked, a blank for unchecked; an empty text has none.

#include <string>
#include <string_view>

namespace detail {

// Bytes of the first character of S (a whole UTF-8 sequence), 0 for an empty S.
std::size_t MarkLength(std::string_view S);
// S without its first character.
std::string WithoutMark(std::string_view S);
// S with its first character replaced by "X" or a blank; an empty S becomes the marker alone.
std::string WithMark(std::string_view S, bool Checked);
// Whether a stored text counts as checked.
inline bool IsMarkedChecked(std::string_view S) { return !S.empty() && S.front() != ' '; }

}  // namespace detail
