#pragma once
// Cutting a text into parts at a delimiter, and into lines.

#include <string>
#include <string_view>
#include <vector>

// A growable array of short strings (at most 255 bytes each), 0-based.
using TOpenStringArray = std::vector<std::string>;

// Cuts S at the first occurrences of Delimiter (case-sensitive, any length), from the left, at most 99 times;
// Parts receives the pieces and then the rest of S, each as a short string (longer ones keep their first 255
// bytes). Returns the number of parts (1..100), which is Parts' size: 1 for an empty S, an empty Delimiter or one
// that does not occur. Adjacent delimiters give an empty part; the 100th part keeps any further delimiters.
int SplitAtDelimiter(std::string_view S, std::string_view Delimiter, TOpenStringArray& Parts);

// The next line of Text from Pos on; Pos advances over every byte taken. Bytes below 32 (tab included) never enter
// the line; the line ends at the byte that Mode names: 0 LF, 1 CR, 2 CR or LF, 3 a CR right after an LF, 4 an LF
// right after a CR (the bytes taken in this call), any other mode never. EndOfText becomes true when Pos passes the
// end of Text: a text whose last line ends with its line end gives one more, empty, line with EndOfText true. A Pos
// below 1 counts as 1.
std::string ReadLineFromString(std::string_view Text, int& Pos, bool& EndOfText, int Mode);
