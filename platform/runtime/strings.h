#pragma once
// The runtime's string routines. Strings hold UTF-8 and are counted in bytes; positions are 1-based.

#include <string>
#include <string_view>

#include "platform/runtime/types.h"

// The Count bytes from position Index on. An Index below 1 counts from the first byte, an Index beyond the end
// or a negative Count gives "", a Count beyond the end stops at the end.
std::string Copy(std::string_view S, Int64 Index, Int64 Count);
// Copy from Index to the end.
std::string Copy(std::string_view S, Int64 Index);

// Position of the first occurrence of Substr in S at or after Offset, or 0: also for an empty Substr and for an
// Offset below 1 or beyond the end.
Int64 Pos(std::string_view Substr, std::string_view S, Int64 Offset = 1);

// Removes Count bytes from position Index on. Nothing happens for Index outside 1..Length or Count <= 0; a
// Count beyond the end removes the rest.
void Delete(std::string& S, Int64 Index, Int64 Count);

// Inserts Source before position Index: an Index below 1 inserts at the front, one beyond the end appends.
void Insert(std::string_view Source, std::string& S, Int64 Index);

// Case conversion of the ASCII letters only; every other byte stays as it is.
std::string UpperCase(std::string_view S);
std::string LowerCase(std::string_view S);
char UpCase(char C);
// Equality without regard to the case of the ASCII letters.
bool SameText(std::string_view A, std::string_view B);
// Compares without regard to the case of ASCII letters: <0, 0, >0.
int CompareText(std::string_view A, std::string_view B);

// Removes the leading and trailing bytes that are blanks or control characters (<= 32).
std::string Trim(std::string_view S);
std::string TrimLeft(std::string_view S);
std::string TrimRight(std::string_view S);

std::string IntToStr(Int64 Value);

// Decimal text, optionally with blanks in front, a sign, or a "$" or "0x" for hexadecimal digits. StrToInt raises
// EConvertError "'<text>' is not a valid integer value" for anything else or a value outside Integer.
Integer StrToInt(std::string_view S);
Integer StrToIntDef(std::string_view S, Integer Default);
bool TryStrToInt(std::string_view S, Integer& Value);
bool TryStrToInt64(std::string_view S, Int64& Value);
