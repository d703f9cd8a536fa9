#pragma once
// HTML character references for the suite's XML and HTML files. Texts are UTF-8; a reference stands for one
// 16-bit character, so a character beyond U+FFFF is written as the two references of its UTF-16 surrogate pair and
// read back from such a pair.

#include <string>
#include <string_view>

#include "platform/runtime/types.h"

// "<" becomes "&lt;", ">" becomes "&gt;", every character of code 128 or more becomes "&#" + its code in decimal +
// ";"; every other character, "&" and the double quote included, is copied. A byte that is no part of a valid
// UTF-8 sequence counts as the character of its own code.
std::string EncodeHtmlEntities(std::string_view S);

// Replaces every reference from "&" to the next ";" that HtmlEntityToChar knows by its character; an "&" without
// a later ";" and unknown references stay. A character put in is not read again, so "&amp;lt;" gives "&lt;". A
// surrogate without its partner gives U+FFFD. A byte that is no part of a valid UTF-8 sequence gives the character
// of its own code, as in EncodeHtmlEntities, so the result is valid UTF-8 and decodes what the encoder wrote for it.
std::string DecodeHtmlEntities(std::string_view S);

// The character of the reference E ("&" to ";" inclusive), 0 for none: "&#" + decimal digits (signed) or "&#x" +
// hexadecimal digits, cut to the lowest 16 bits; "&quot;" 34, "&nbsp;" 32 (a blank, not 160), "&amp;" 38, "&lt;"
// 60, "&gt;" 62, then the HTML 4 Latin-1 names for 160..255. Names are compared with case; E of 3 characters or
// fewer gives 0.
Word HtmlEntityToChar(std::string_view E);

namespace detail {
// EncodeHtmlEntities with "&" written as "&amp;" as well, so that DecodeHtmlEntities gives the text back: what the
// suite's writers put into their files.
std::string EncodeHtmlText(std::string_view S);
}  // namespace detail
