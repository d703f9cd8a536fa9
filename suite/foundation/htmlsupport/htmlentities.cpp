#include "suite/foundation/htmlsupport/htmlentities.h"

#include <array>

#include "platform/runtime/strings.h"
#include "platform/runtime/utf8.h"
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

// The character starting at S[I] and the number of bytes it takes; a byte that does not begin a well-formed
// sequence is one character of its own code.
char32_t NextChar(std::string_view S, std::size_t I, std::size_t& Length) {
  const detail::TUtf8Sequence seq = detail::Utf8Decode(S.substr(I));
  if (seq.Length == 0) {
    Length = 1;
    return static_cast<unsigned char>(S[I]);
  }
  Length = seq.Length;
  return seq.Code;
}

std::string Utf8(char32_t C) {
  std::string s;
  detail::AppendUtf8(s, C);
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
