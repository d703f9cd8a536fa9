#include "suite/foundation/htmlsupport/htmlentities.h"

#include <array>

#include "platform/runtime/strings.h"
#include "suite/foundation/math1/numconv.h"

namespace {

// The HTML 4 names of the Latin-1 characters 160..255, indexed by code - 160.
constexpr std::array<std::string_view, 96> Latin1Names = {
    "&nbsp;",   "&iexcl;",  "&cent;",   "&pound;",  "&curren;", "&yen;",    "&brvbar;", "&sect;",
    "&uml;",    "&copy;",   "&ordf;",   "&laquo;",  "&not;",    "&shy;",    "&reg;",    "&macr;",
    "&deg;",    "&plusmn;", "&sup2;",   "&sup3;",   "&acute;",  "&micro;",  "&para;",   "&middot;",
    "&cedil;",  "&sup1;",   "&ordm;",   "&raquo;",  "&frac14;", "&frac12;", "&frac34;", "&iquest;",
    "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",   "&Aring;",  "&AElig;",  "&Ccedil;",
    "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;", "&Iacute;", "&Icirc;",  "&Iuml;",
    "&ETH;",    "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;",  "&Otilde;", "&Ouml;",   "&times;",
    "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;",  "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;",
    "&agrave;", "&aacute;", "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",  "&ccedil;",
    "&egrave;", "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;", "&icirc;",  "&iuml;",
    "&eth;",    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",  "&otilde;", "&ouml;",   "&divide;",
    "&oslash;", "&ugrave;", "&uacute;", "&ucirc;",  "&uuml;",   "&yacute;", "&thorn;",  "&yuml;"};

constexpr char32_t Replacement = 0xFFFD;

bool IsHighSurrogate(char32_t C) { return C >= 0xD800 && C <= 0xDBFF; }
bool IsLowSurrogate(char32_t C) { return C >= 0xDC00 && C <= 0xDFFF; }

// The character starting at S[I] and the number of bytes it takes; a byte that does not begin a valid sequence
// (overlong, surrogate, beyond U+10FFFF or cut short) is one character of its own code.
char32_t NextChar(std::string_view S, std::size_t I, std::size_t& Length) {
  const auto b0 = static_cast<unsigned char>(S[I]);
  Length = 1;
  if (b0 < 0x80) return b0;
  std::size_t n = 0;
  char32_t c = 0;
  char32_t least = 0;
  if ((b0 & 0xE0) == 0xC0) {
    n = 2, c = b0 & 0x1F, least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3, c = b0 & 0x0F, least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4, c = b0 & 0x07, least = 0x10000;
  } else {
    return b0;
  }
  if (I + n > S.size()) return b0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(S[I + k]);
    if ((b & 0xC0) != 0x80) return b0;
    c = (c << 6) | (b & 0x3F);
  }
  if (c < least || c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c)) return b0;
  Length = n;
  return c;
}

std::string Utf8(char32_t C) {
  std::string s;
  if (C < 0x80) {
    s += static_cast<char>(C);
  } else if (C < 0x800) {
    s += static_cast<char>(0xC0 | (C >> 6));
    s += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    s += static_cast<char>(0xE0 | (C >> 12));
    s += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (C >> 18));
    s += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (C & 0x3F));
  }
  return s;
}

void AppendReference(std::string& Out, char32_t Code) {
  Out += "&#";
  Out += std::to_string(static_cast<unsigned long>(Code));
  Out += ';';
}

std::string Encode(std::string_view S, bool Ampersand) {
  std::string out;
  out.reserve(S.size());
  for (std::size_t i = 0; i < S.size();) {
    std::size_t length = 1;
    const char32_t c = NextChar(S, i, length);
    i += length;
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '&' && Ampersand) {
      out += "&amp;";
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x10000) {
      AppendReference(out, c);
    } else {
      AppendReference(out, 0xD800 + ((c - 0x10000) >> 10));
      AppendReference(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

// The reference that starts at S[P] ("&" there): its end behind the ";" and its character, 0 for none.
Word ReferenceAt(std::string_view S, std::size_t P, std::size_t& End) {
  const std::size_t semicolon = S.find(';', P);
  if (semicolon == std::string_view::npos) return 0;
  End = semicolon + 1;
  return HtmlEntityToChar(S.substr(P, End - P));
}

}  // namespace

std::string EncodeHtmlEntities(std::string_view S) { return Encode(S, false); }

std::string detail::EncodeHtmlText(std::string_view S) { return Encode(S, true); }

std::string DecodeHtmlEntities(std::string_view S) {
  std::string out;
  out.reserve(S.size());
  std::size_t p = 0;
  while (p < S.size()) {
    std::size_t end = 0;
    const Word ch = S[p] == '&' ? ReferenceAt(S, p, end) : 0;
    if (ch == 0) {
      // Text outside references is copied; a stray byte becomes the character of its code, as the encoder reads it.
      std::size_t length = 1;
      out += Utf8(NextChar(S, p, length));
      p += length;
      continue;
    }
    char32_t c = ch;
    p = end;
    if (IsHighSurrogate(c)) {
      std::size_t lowEnd = 0;
      const Word low = p < S.size() && S[p] == '&' ? ReferenceAt(S, p, lowEnd) : 0;
      if (IsLowSurrogate(low)) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        p = lowEnd;
      } else {
        c = Replacement;
      }
    } else if (IsLowSurrogate(c)) {
      c = Replacement;
    }
    out += Utf8(c);
  }
  return out;
}

Word HtmlEntityToChar(std::string_view E) {
  if (E.size() <= 3) return 0;
  if (E[1] == '#') {
    int pos = E[2] == 'x' ? 4 : 3;
    const Integer value = E[2] == 'x' ? HexStrToInt(E, pos) : ScanDecimalInt(E, pos);
    return static_cast<Word>(static_cast<Cardinal>(value) & 0xFFFFu);
  }
  if (E == "&quot;") return 34;
  if (E == "&nbsp;") return 32;
  if (E == "&amp;") return 38;
  if (E == "&lt;") return 60;
  if (E == "&gt;") return 62;
  for (std::size_t i = 0; i < Latin1Names.size(); ++i)
    if (E == Latin1Names[i]) return static_cast<Word>(160 + i);
  return 0;
}
