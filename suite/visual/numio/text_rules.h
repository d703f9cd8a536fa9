#pragma once
// The text rules of the numeric input control: validators of the texts that each input format accepts, readers
// of binary and octal digits, and writers of octal and binary digits. Texts are indexed from 1.
//
// A decimal-separator mode chooses the separator: 0 the system's (as 1 when it is ".", else as 2), 1 "." only,
// 2 "," only, 3 both. None of these routines raises.

#include <string>
#include <string_view>

#include "platform/runtime/types.h"

// An optional leading run of blanks, an optional sign, digits with one optional separator and, when
// AllowExponent, an optional "E" with optional sign and digits; anything may follow a complete number. An empty
// exponent ("1E") is acceptable, an exponent above 4200 is not, nor is an empty text or a lone sign.
bool IsValidFloatNumber(std::string_view S, bool AllowExponent, Byte DecSepMode);
// The whole text is an optionally signed decimal number without exponent or blanks; a lone sign, a lone
// separator and a trailing separator are acceptable, the empty text is not.
bool IsValidDecimalText(std::string_view S, Byte DecSepMode);
// Decimal digits, with an optional "+" or "-" in front when the text is longer than one character.
bool IsValidIntText(std::string_view S);
// Digits of the base only, no prefix; the empty text is refused.
bool IsValidHexText(std::string_view S);
bool IsValidOctText(std::string_view S);
bool IsValidBinText(std::string_view S);

// The binary (octal) number at Pos after skipping blanks (the last character is never skipped), accumulated
// modulo 2^32 and returned as a signed 32-bit pattern; Pos is left on the first character not used.
Integer BinStrToInt(std::string_view S, int& Pos);
Integer OctStrToInt(std::string_view S, int& Pos);

// Exactly Count digits (leading zeros included) of the 32-bit pattern of Value, most significant first; Count
// is capped at 11 (octal) or 32 (binary), 0 counts as 1.
std::string IntToOctDigits(Integer Value, Byte Count);
std::string IntToBinDigits(Integer Value, Byte Count);

namespace detail {
// Resolves mode 0 to 1 or 2 by the system's decimal separator; other modes are returned as they are.
Byte ResolveDecSepMode(Byte DecSepMode);
}  // namespace detail
