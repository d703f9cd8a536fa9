#include <gtest/gtest.h>

#include "suite/foundation/KRD_htmlsupport.h"

namespace {

TEST(HtmlEntityToChar, ReadsNumericAndNamedReferences) {
  const struct {
    const char* Reference;
    Word Code;
  } cases[] = {
      {"&#65;", 65},   {"&#x41;", 65},   {"&#X41;", 0},     {"&Auml;", 196}, {"&AUML;", 0},
      {"&nbsp;", 32},  {"&#65601;", 65}, {"&#;", 0},        {"&quot;", 34},  {"&amp;", 38},
      {"&lt;", 60},    {"&gt;", 62},     {"&iexcl;", 161},  {"&yuml;", 255}, {"&bogus;", 0},
      {"&#-1;", 65535}, {"&#x1F600;", 0xF600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Reference);
    EXPECT_EQ(HtmlEntityToChar(c.Reference), c.Code);
  }
}

TEST(EncodeHtmlEntities, EscapesAnglesAndNonAsciiButNotAmpersandOrQuote) {
  EXPECT_EQ(EncodeHtmlEntities("a<b&c\"\xC3\xA9>"), "a&lt;b&c\"&#233;&gt;");
  // A byte outside any UTF-8 sequence stands for itself; a character beyond U+FFFF becomes a surrogate pair.
  EXPECT_EQ(EncodeHtmlEntities("\xE9"), "&#233;");
  EXPECT_EQ(EncodeHtmlEntities("\xF0\x9F\x98\x80"), "&#55357;&#56832;");
  EXPECT_EQ(detail::EncodeHtmlText("a&b<"), "a&amp;b&lt;");
}

TEST(DecodeHtmlEntities, ReplacesKnownReferencesOnce) {
  const struct {
    const char* In;
    const char* Out;
  } cases[] = {
      {"a&lt;b&c&#233;", "a<b&c\xC3\xA9"},
      {"&amp;lt;", "&lt;"},
      {"x & y", "x & y"},
      {"&unknown; &lt", "&unknown; &lt"},
      {"&#55357;&#56832;", "\xF0\x9F\x98\x80"},
      {"&#55357;x", "\xEF\xBF\xBDx"},
      {"&nbsp;&#160;", " \xC2\xA0"},
      {"caf\xE9 \xC3\xA9\xFF", "caf\xC3\xA9 \xC3\xA9\xC3\xBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.In);
    EXPECT_EQ(DecodeHtmlEntities(c.In), c.Out);
  }
}

TEST(DecodeHtmlEntities, UndoesTheWritersEncoding) {
  const std::string text = "<tag a=\"1\"> &amp; caf\xC3\xA9 \xF0\x9F\x98\x80 &";
  EXPECT_EQ(DecodeHtmlEntities(detail::EncodeHtmlText(text)), text);
}

}  // namespace
