#pragma once
// Conversion between the strings of the program (UTF-8) and 8-bit text in which each byte is the character of
// the same code (ISO 8859-1: byte 0xE4 is U+00E4), the form of the language tables exchanged with the host.

#include <string>
#include <string_view>

// Every byte becomes the character of its code; the result is valid UTF-8.
std::string Latin1ToUtf8(std::string_view S);
// Every character up to U+00FF becomes its byte; a character beyond it, and every byte of a broken UTF-8
// sequence, becomes "?".
std::string Utf8ToLatin1(std::string_view S);
