#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/utf8.h"

namespace {

using detail::AppendUtf8;
using detail::Utf8CutPoint;
using detail::Utf8Decode;

TEST(Utf8Codec, DecodesWellFormedSequencesAndRefusesEveryOtherByOneRule) {
  struct Case {
    const char* name;
    std::string bytes;
    char32_t code;
    std::size_t length;  // 0: refused
  } const cases[] = {
      {"ASCII", "a\x80", U'a', 1},
      {"NUL", std::string(1, '\0'), 0, 1},
      {"lowest 2-byte", "\xC2\x80", 0x80, 2},
      {"highest 2-byte", "\xDF\xBF", 0x7FF, 2},
      {"lowest 3-byte", "\xE0\xA0\x80", 0x800, 3},
      {"below the surrogates", "\xED\x9F\xBF", 0xD7FF, 3},
      {"above the surrogates", "\xEE\x80\x80", 0xE000, 3},
      {"U+FFFF", "\xEF\xBF\xBF", 0xFFFF, 3},
      {"lowest 4-byte", "\xF0\x90\x80\x80", 0x10000, 4},
      {"highest code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"only the first sequence", "\xC3\xA4\xC3\xA4", 0xE4, 2},
      {"empty", "", 0, 0},
      {"stray continuation", "\x80", 0, 0},
      {"overlong lead C0", "\xC0\x80", 0, 0},
      {"overlong lead C1", "\xC1\xBF", 0, 0},
      {"overlong 3-byte", "\xE0\x9F\xBF", 0, 0},
      {"overlong 4-byte", "\xF0\x8F\xBF\xBF", 0, 0},
      {"surrogate", "\xED\xA0\x80", 0, 0},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
      {"lead F5", "\xF5\x80\x80\x80", 0, 0},
      {"lead FF", "\xFF", 0, 0},
      {"cut short", "\xE2\x82", 0, 0},
      {"no continuation", "\xE2\x28\xA1", 0, 0},
      {"no third continuation", "\xF0\x9F\x98\x28", 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const detail::TUtf8Sequence s = Utf8Decode(k.bytes);
    EXPECT_EQ(s.Length, k.length);
    EXPECT_EQ(s.Code, k.code);
  }
}

TEST(Utf8Codec, EncodesEachCodePointSoThatItDecodesBackAndReplacesWhatHasNoForm) {
  struct Case {
    char32_t code;
    std::string bytes;
  } const cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<unsigned long>(k.code));
    std::string out = "x";
    AppendUtf8(out, k.code);
    EXPECT_EQ(out, "x" + k.bytes);
    const detail::TUtf8Sequence back = Utf8Decode(k.bytes);
    EXPECT_EQ(back.Length, k.bytes.size());
  }
}

TEST(Utf8Codec, CutsOnlyAtTheStartOfASequence) {
  const std::string s = "a\xC3\xA4\xE2\x82\xAC" "b";  // a, U+00E4, U+20AC, b
  struct Case {
    std::size_t max, cut;
  } const cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 3}, {6, 6}, {7, 7}, {100, 7}};
  for (const Case& k : cases) EXPECT_EQ(Utf8CutPoint(s, k.max), k.cut) << k.max;
  // Stray continuation bytes continue no sequence: the text before them is kept. A lead byte announces how far
  // its sequence reaches.
  EXPECT_EQ(Utf8CutPoint("a\x80\x80\x80\x80", 3), 3u);
  EXPECT_EQ(Utf8CutPoint("a\xC3\xA4\x80\x80", 4), 4u);
  EXPECT_EQ(Utf8CutPoint("\xF0\x9F\x98\x80", 3), 0u);
}

}  // namespace
