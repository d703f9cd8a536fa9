#include <algorithm>

#include <gtest/gtest.h>

#include "suite/foundation/KRD_stringl.h"

namespace {

TEST(StringlSearch, IndexOfStringInListIsOneBased) {
  EXPECT_EQ(IndexOfStringInList("b", {"a", "b", "b"}), 2);
  EXPECT_EQ(IndexOfStringInList("c", {"a", "b"}), 0);
  EXPECT_EQ(IndexOfStringInList("B", {"a", "b"}), 0);
  EXPECT_EQ(IndexOfStringInList("B", false, {"a", "b"}), 2);
  EXPECT_EQ(IndexOfStringInList("B", true, {"a", "b"}), 0);
}

TEST(StringlSearch, PosOfNthOccurrenceCountsNonOverlappingHits) {
  struct Case {
    const char* sub;
    const char* s;
    int start, n;
    bool ignoreCase;
    int expected;
  };
  const Case cases[] = {
      {"aa", "aaaaa", 1, 2, false, 3}, {"aa", "aaaaa", 1, 3, false, 0}, {"b", "abab", 0, 1, false, 2},
      {"b", "abab", 3, 1, false, 4},   {"B", "abab", 1, 2, true, 4},     {"B", "abab", 1, 1, false, 0},
      {"", "abc", 1, 1, false, 0},     {"a", "abc", 1, 0, false, 0},     {"c", "abc", 9, 1, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sub) + " in " + c.s);
    EXPECT_EQ(PosOfNthOccurrence(c.sub, c.s, c.start, c.n, c.ignoreCase), c.expected);
  }
}

TEST(StringlSearch, ReplaceSubstringNeverRescansInsertedText) {
  EXPECT_EQ(ReplaceSubstring("a-b-c", "-", "--", false), "a--b--c");
  EXPECT_EQ(ReplaceSubstring("xAx", "a", "aa", true), "xaax");
  EXPECT_EQ(ReplaceSubstring("xAx", "a", "b", false), "xAx");
  EXPECT_EQ(ReplaceSubstring("aaa", "aa", "b", false), "ba");
  EXPECT_EQ(ReplaceSubstring("abc", "", "x", false), "abc");
  EXPECT_EQ(ReplaceCharInString("a.b.c", '.', ','), "a,b,c");
}

TEST(StringlSearch, CountCharInStringFoldsCaseOnRequest) {
  EXPECT_EQ(CountCharInString('\r', "a\r\nb\r\n", true), 2);
  EXPECT_EQ(CountCharInString('a', "aAbA", true), 1);
  EXPECT_EQ(CountCharInString('a', "aAbA", false), 3);
  EXPECT_EQ(CountCharInString('A', "aAbA", false), 3);
}

TEST(StringlTrimPad, TrimStripAppendAndPad) {
  EXPECT_EQ(TrimBlanks("  a b\t "), "a b\t");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(StripTrailingChar('0', "000"), "0");
  EXPECT_EQ(StripTrailingChar('0', "1.500"), "1.5");
  EXPECT_EQ(StripTrailingChar('0', ""), "");
  EXPECT_EQ(StripLeadingChar('0', "000"), "");
  EXPECT_EQ(StripLeadingChar('0', "007"), "7");
  EXPECT_EQ(AppendBackslash(""), "");
  EXPECT_EQ(AppendBackslash("/data/"), "/data/");
  EXPECT_EQ(AppendBackslash("/data"), "/data/");
  EXPECT_EQ(AppendCharIfMissing(';', "a"), "a;");
  EXPECT_EQ(AppendCharIfMissing(';', "a;"), "a;");
  EXPECT_EQ(AppendCharIfMissing(';', ""), "");
  EXPECT_EQ(PadOrCutString("abc", 5), "abc  ");
  EXPECT_EQ(PadOrCutString("abcdef", 3), "abc");
  EXPECT_EQ(PadOrCutString("abc", 0), "");
  // A cut never splits a UTF-8 sequence: "ä" is two bytes.
  EXPECT_EQ(PadOrCutString("a\xc3\xa4", 2), "a ");
}

TEST(StringlCharset, MacrosExpandAndMembershipIsByByte) {
  EXPECT_EQ(ExpandCharSetMacros("x//digy"), "x0123456789y");
  EXPECT_EQ(ExpandCharSetMacros("//lc-//lc"), "abcdefghijklmnopqrstuvwxyz-abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(ExpandCharSetMacros("//DIG"), "//DIG");
  EXPECT_EQ(ExpandCharSetMacros("//31dwn").size(), 32u);
  EXPECT_EQ(ExpandCharSetMacros("//31dwn")[0], '\0');
  EXPECT_EQ(ExpandCharSetMacros("//128up").size(), 128u);
  // Each pass expands one occurrence of each macro; the passes go on until none is left.
  EXPECT_EQ(ExpandCharSetMacros("//dig//dig"), "01234567890123456789");
  EXPECT_TRUE(ContainsAnyChar("x7", "//dig"));
  EXPECT_FALSE(ContainsAnyChar("abc", "//uc"));
  EXPECT_TRUE(ContainsAnyChar("a\tb", "//31dwn"));
  EXPECT_TRUE(ContainsAnyChar("\xc3\xa4", "//128up"));
  EXPECT_FALSE(ContainsAnyChar("", "//dig"));
  EXPECT_FALSE(ContainsAnyChar("abc", ""));
}

TEST(StringlSplit, SplitAtDelimiterCutsAtMostNinetyNineTimes) {
  TOpenStringArray parts;
  EXPECT_EQ(SplitAtDelimiter("a::b", "::", parts), 2);
  EXPECT_EQ(parts, (TOpenStringArray{"a", "b"}));
  EXPECT_EQ(SplitAtDelimiter("[x] [y] [z]", "] [", parts), 3);
  EXPECT_EQ(parts[1], "y");
  EXPECT_EQ(SplitAtDelimiter("a;;b;", ";", parts), 4);
  EXPECT_EQ(parts, (TOpenStringArray{"a", "", "b", ""}));
  EXPECT_EQ(SplitAtDelimiter("", ";", parts), 1);
  EXPECT_EQ(SplitAtDelimiter("a;b", "", parts), 1);
  EXPECT_EQ(parts[0], "a;b");

  std::string many;
  for (int i = 0; i < 150; ++i) many += "x;";
  EXPECT_EQ(SplitAtDelimiter(many, ";", parts), 100);
  ASSERT_EQ(parts.size(), 100u);
  EXPECT_EQ(std::count(parts[99].begin(), parts[99].end(), ';'), 51);
  EXPECT_EQ(SplitAtDelimiter(std::string(300, 'q') + ";z", ";", parts), 2);
  EXPECT_EQ(parts[0].size(), 255u);
}

TEST(StringlSplit, ReadLineFromStringByMode) {
  struct Case {
    int mode;
    const char* text;
    std::vector<std::string> lines;  // the last one comes with EndOfText
  };
  const Case cases[] = {
      {0, "ab\ncd\n", {"ab", "cd", ""}},
      {1, "ab\rcd", {"ab", "cd"}},
      {2, "ab\r\ncd", {"ab", "", "cd"}},
      {3, "ab\n\rcd", {"ab", "cd"}},
      {4, "ab\r\ncd", {"ab", "cd"}},
      {4, "a\tb\rc\nd", {"abcd"}},
      {9, "ab\ncd", {"abcd"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    int pos = 1;
    bool eot = false;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(ReadLineFromString(c.text, pos, eot, c.mode), c.lines[i]);
      EXPECT_EQ(eot, i + 1 == c.lines.size());
    }
  }
}

}  // namespace
