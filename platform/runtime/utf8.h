#pragma once
// The one UTF-8 codec of the program: decoding one sequence by one well-formedness rule, encoding one code
// point, and the place where a byte string may be cut. What a byte that starts no well-formed sequence stands
// for is the caller's policy (U+FFFD, the character of the byte's code, "?"); the codec only reports it.
//
// Well-formed (the table of the Unicode standard): a byte below 0x80; a lead byte C2..DF, E0..EF or F0..F4
// followed by one, two or three continuation bytes 80..BF, where the second byte after E0 is at least A0 (no
// overlong form), after ED below A0 (no surrogate), after F0 at least 90 (no overlong form) and after F4 below
// 90 (nothing beyond U+10FFFF).

#include <cstddef>
#include <string>
#include <string_view>

namespace detail {

inline constexpr char32_t Utf8Replacement = 0xFFFD;

// One decoded sequence: its code point and its length in bytes; Length 0 when no well-formed sequence starts
// there (Code is then 0).
struct TUtf8Sequence {
  char32_t Code = 0;
  std::size_t Length = 0;
};

// The length a byte announces as a lead byte: 1 below 0x80, 2 for C2..DF, 3 for E0..EF, 4 for F0..F4, 0 for a
// byte that leads no sequence (a continuation byte, C0, C1, F5..FF).
constexpr std::size_t Utf8LeadLength(unsigned char Byte) noexcept {
  return Byte < 0x80 ? 1 : Byte < 0xC2 ? 0 : Byte <= 0xDF ? 2 : Byte <= 0xEF ? 3 : Byte <= 0xF4 ? 4 : 0;
}

constexpr bool IsUtf8Continuation(unsigned char Byte) noexcept { return (Byte & 0xC0) == 0x80; }

// The sequence at the start of S (none in an empty S).
TUtf8Sequence Utf8Decode(std::string_view S) noexcept;

// Appends C in UTF-8; a surrogate or a number beyond U+10FFFF is appended as U+FFFD.
void AppendUtf8(std::string& Out, char32_t C);

// The largest n <= Max (and <= S.size()) at which S can be cut without splitting a sequence: a cut inside one
// moves back to its lead byte; a cut before stray continuation bytes stays where it is.
std::size_t Utf8CutPoint(std::string_view S, std::size_t Max) noexcept;

}  // namespace detail
