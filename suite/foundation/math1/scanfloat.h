#pragma once
// Reading a real number out of a line of text, value after value.

#include <string_view>

// The real number at Pos (1-based), read by a state machine over the characters:
//   [blanks] [+|-] digits [separator digits] [E [+|-] digits]
// with digits optional on either side of the separator ("5." is 5, ".5" is 0.5). The separator is "." for
// DecSepMode 1, "," for 2, either for 3, and there is none for other modes. With AllowExponent false an "E" ends
// the number. An "E" or exponent sign without digits counts as exponent 0 ("1E" is 1), and exponent digits
// beyond the point where the exponent exceeds 4200 are consumed but ignored. The result is clamped to
// +-MaxRealDouble (an overflow gives the clamp value with its sign); a magnitude too small for a Double gives 0.
//
// Pos is left on the character that ended the number: Length(S) + 1 when the number runs to the end. Text that is
// no number (a blank after a sign or after the "E", a second separator, a letter first, Pos outside S) gives 0
// with Pos on the offending character, so only Pos tells a failure from a zero. Allocates nothing.
double ScanFloatNumber(std::string_view S, bool AllowExponent, int DecSepMode, int& Pos);
