#pragma once
// Character-driven readers: a blank-delimited field with quoted sections, and the value of a named key.

#include <cstdint>
#include <string>
#include <string_view>

// State of QuotedFieldStep between two characters; the caller owns it and sets vsStart before each field.
enum TQuotedStrState : std::uint8_t { vsStart, vs1stQuote, vsQuote, vsNormal, vsEnd };

// Feeds one character of a field that blanks delimit and that may hold quoted sections (a doubled QuoteChar stands
// for one quote character). Appends to Field what belongs to the field and never clears it. Returns true when Ch
// ended the field; State is then vsStart again.
bool QuotedFieldStep(char Ch, char QuoteChar, std::string& Field, TQuotedStrState& State);

// Scans Text from StartPos (below 1 counts as 1) as pairs Key Separator Value, each ended by Terminator or
// Separator; double quotes group characters (Separator and Terminator included) and are dropped. Returns the value
// of the first pair whose key equals Key without regard to ASCII case, "" when there is none. A value may run to
// the end of Text.
std::string ValueOfNamedKey(std::string_view Key, int StartPos, char Separator, char Terminator,
                            std::string_view Text);
