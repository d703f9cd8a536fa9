#pragma once
// Integers to fixed-width text, and integers read out of text. The scanners take a 1-based position variable that
// they leave on the first character not consumed, so that one line can be read value by value; a Pos outside the
// text reads nothing.

#include <string>
#include <string_view>

#include "platform/runtime/types.h"

// The last Digits decimal digits of |Value|, zero-filled on the left, with "-" in front for a negative Value;
// Digits 0 counts as 1. (7, 3) gives "007", (12345, 3) gives "345".
std::string IntToZeroPaddedStr(Integer Value, Byte Digits);

// The low Digits hexadecimal digits (upper case, most significant first) of the 32-bit pattern of Value; Digits
// above 8 count as 8, 0 as 1.
std::string IntToHexDigits(Integer Value, Byte Digits);

// The hexadecimal number at Pos (either case) after skipping blanks (the last character is never skipped); a "$"
// is skipped only at position 1. Accumulates modulo 2^32 and returns the 32-bit pattern as a signed value; 0 when
// there are no digits. Pos is left on the character that stopped the scan.
Integer HexStrToInt(std::string_view S, int& Pos);

// The signed decimal integer at Pos after skipping blanks (the last character is never skipped): an optional "+"
// or "-", then digits accumulated modulo 2^32 without overflow check. 0 when there are no digits (the sign is
// consumed all the same); an empty S leaves Pos unchanged.
Integer ScanDecimalInt(std::string_view S, int& Pos);
