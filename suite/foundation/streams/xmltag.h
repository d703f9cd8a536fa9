#pragma once
// Reading the tags of an XML text held in memory, one after the other.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Reads the next tag of Text from Pos on (below 1 counts as 1) and advances Pos past what it used. TagList holds
// lower-case tag names whose last entry stands for every unrecognised tag; the result is the 0-based index of the
// first entry equal to the lower-cased tag name, or the last index when none is (also for an empty Text and when no
// "<" is left, Pos then at the end).
// - Tags beginning with "!" (comments, declarations) are skipped; a tag ends at its first ">", also inside quotes.
// - Attributes: the text between the first blank of the tag and its closing ">" or "/>", without the surrounding
//   blanks; "" when the tag has no blank.
// - Content, for a start tag that is not self-closing: the text up to the matching end tag (found without regard to
//   ASCII case), which is consumed; the rest of Text when there is none. Case, blanks and entities are kept as
//   they are. End tags ("/" + name) come back by their index with empty Content.
int ReadXmlTagFromString(std::string_view Text, int& Pos, std::span<const std::string_view> TagList,
                         std::string& Attributes, std::string& Content);
int ReadXmlTagFromString(std::string_view Text, int& Pos, std::initializer_list<std::string_view> TagList,
                         std::string& Attributes, std::string& Content);
