#include "tests/fuzz/xml_wellformed.h"

#include <algorithm>
#include <vector>

namespace fuzz {

namespace {

bool IsXmlChar(char32_t C) {
  return C == 0x9 || C == 0xA || C == 0xD || (C >= 0x20 && C <= 0xD7FF) || (C >= 0xE000 && C <= 0xFFFD) ||
         (C >= 0x10000 && C <= 0x10FFFF);
}

// The character of the UTF-8 sequence at At, which moves past it; false for a sequence that is not UTF-8
// (overlong forms and surrogates included).
bool DecodeUtf8(std::string_view S, std::size_t& At, char32_t& C) {
  const auto b0 = static_cast<unsigned char>(S[At]);
  std::size_t more = 0;
  char32_t least = 0;
  if (b0 < 0x80) {
    C = b0;
    ++At;
    return true;
  }
  if ((b0 & 0xE0) == 0xC0) {
    more = 1, C = b0 & 0x1F, least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    more = 2, C = b0 & 0x0F, least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    more = 3, C = b0 & 0x07, least = 0x10000;
  } else {
    return false;
  }
  if (S.size() - At <= more) return false;
  for (std::size_t k = 1; k <= more; ++k) {
    const auto b = static_cast<unsigned char>(S[At + k]);
    if ((b & 0xC0) != 0x80) return false;
    C = (C << 6) | (b & 0x3F);
  }
  if (C < least || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) return false;
  At += more + 1;
  return true;
}

bool IsNameStart(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' || C == ':' ||
         static_cast<unsigned char>(C) >= 0x80;
}
bool IsNameChar(char C) { return IsNameStart(C) || (C >= '0' && C <= '9') || C == '.' || C == '-'; }
bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; }

class TXmlParser {
public:
  explicit TXmlParser(std::string_view Doc) : D(Doc) {}

  std::string Run() {
    while (P < D.size() && Error.empty()) {
      if (D[P] == '<') {
        Markup();
      } else if (!Open.empty()) {
        CharData();
      } else if (IsBlank(D[P])) {
        ++P;
      } else {
        Fail("text outside the root element");
      }
    }
    if (Error.empty() && !Open.empty()) Fail("element not closed");
    if (Error.empty() && !RootDone) Fail("no root element");
    return Error;
  }

private:
  bool Fail(const char* What) {
    if (Error.empty()) Error = std::string(What) + " at byte " + std::to_string(P);
    return false;
  }
  bool At(std::string_view S) const { return D.substr(P, S.size()) == S; }
  bool SkipPast(std::string_view End) {
    const std::size_t at = D.find(End, P);
    if (at == std::string_view::npos) return Fail("markup not ended");
    P = at + End.size();
    return true;
  }
  bool SkipBlanks() {
    const std::size_t from = P;
    while (P < D.size() && IsBlank(D[P])) ++P;
    return P > from;
  }
  bool Name(std::string_view& Out) {
    const std::size_t from = P;
    if (P >= D.size() || !IsNameStart(D[P])) return Fail("name expected");
    while (P < D.size() && IsNameChar(D[P])) ++P;
    Out = D.substr(from, P - from);
    return true;
  }
  bool Expect(char C) {
    if (P >= D.size() || D[P] != C) return Fail("unexpected character");
    ++P;
    return true;
  }

  // At "&": a predefined entity or a character reference to an allowed character, ended by ";".
  bool Reference() {
    ++P;
    if (P < D.size() && D[P] == '#') {
      ++P;
      const bool hex = P < D.size() && D[P] == 'x';
      if (hex) ++P;
      char32_t value = 0;
      std::size_t digits = 0;
      for (; P < D.size(); ++P, ++digits) {
        const char c = D[P];
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) break;
        value = std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(d), 0x110000);
      }
      if (digits == 0) return Fail("character reference without digits");
      if (!IsXmlChar(value)) return Fail("character reference to a character that XML does not allow");
      return Expect(';');
    }
    std::string_view name;
    if (!Name(name)) return false;
    static constexpr std::string_view Predefined[] = {"lt", "gt", "amp", "quot", "apos"};
    if (std::find(std::begin(Predefined), std::end(Predefined), name) == std::end(Predefined))
      return Fail("undeclared entity");
    return Expect(';');
  }

  void CharData() {
    while (P < D.size() && D[P] != '<' && Error.empty()) {
      if (D[P] == '&')
        Reference();
      else if (At("]]>"))
        Fail("]]> in character data");
      else
        ++P;
    }
  }

  void Markup() {
    if (At("<!--")) {
      P += 4;
      const std::size_t dashes = D.find("--", P);
      if (dashes == std::string_view::npos || D.substr(dashes, 3) != "-->") {
        Fail("comment not ended by its first \"--\"");
        return;
      }
      P = dashes + 3;
    } else if (At("<![CDATA[")) {
      if (Open.empty()) Fail("CDATA section outside the root element");
      SkipPast("]]>");
    } else if (At("<?")) {
      SkipPast("?>");
    } else if (At("<!")) {
      if (!Open.empty() || RootDone) Fail("declaration inside the document");
      SkipPast(">");
    } else if (At("</")) {
      P += 2;
      std::string_view name;
      if (!Name(name)) return;
      SkipBlanks();
      if (!Expect('>')) return;
      if (Open.empty() || Open.back() != name) {
        Fail("end tag does not match the open element");
        return;
      }
      Open.pop_back();
      RootDone = Open.empty();
    } else {
      StartTag();
    }
  }

  void StartTag() {
    ++P;
    std::string_view name;
    if (!Name(name)) return;
    if (RootDone) {
      Fail("second root element");
      return;
    }
    std::vector<std::string_view> attributes;
    for (;;) {
      const bool blank = SkipBlanks();
      if (At(">")) {
        ++P;
        Open.push_back(name);
        return;
      }
      if (At("/>")) {
        P += 2;
        RootDone = Open.empty();
        return;
      }
      if (!blank) {
        Fail("blank expected between attributes");
        return;
      }
      std::string_view attribute;
      if (!Name(attribute)) return;
      if (std::find(attributes.begin(), attributes.end(), attribute) != attributes.end()) {
        Fail("attribute given twice");
        return;
      }
      attributes.push_back(attribute);
      SkipBlanks();
      if (!Expect('=')) return;
      SkipBlanks();
      if (P >= D.size() || (D[P] != '"' && D[P] != '\'')) {
        Fail("attribute value not quoted");
        return;
      }
      const char quote = D[P++];
      while (Error.empty()) {
        if (P >= D.size()) {
          Fail("attribute value not ended");
          return;
        }
        if (D[P] == quote) break;
        if (D[P] == '<') {
          Fail("\"<\" in an attribute value");
          return;
        }
        if (D[P] == '&')
          Reference();
        else
          ++P;
      }
      if (!Error.empty()) return;
      ++P;
    }
  }

  std::string_view D;
  std::size_t P = 0;
  std::vector<std::string_view> Open;
  bool RootDone = false;
  std::string Error;
};

}  // namespace

std::string XmlWellFormedError(std::string_view Doc) {
  for (std::size_t at = 0; at < Doc.size();) {
    const std::size_t from = at;
    char32_t c = 0;
    if (!DecodeUtf8(Doc, at, c)) return "no UTF-8 at byte " + std::to_string(from);
    if (!IsXmlChar(c)) return "a character that XML does not allow at byte " + std::to_string(from);
  }
  return TXmlParser(Doc).Run();
}

}  // namespace fuzz
