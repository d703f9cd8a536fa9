#include <gtest/gtest.h>

#include "platform/runtime.h"

namespace {

struct CopyCase {
  const char* s;
  Int64 index;
  Int64 count;
  const char* expected;
};

TEST(RuntimeStrings, CopyClampsIndexAndCount) {
  const CopyCase cases[] = {
      {"abcdef", 1, 3, "abc"}, {"abcdef", 4, 100, "def"}, {"abcdef", 0, 2, "ab"},  {"abcdef", -5, 2, "ab"},
      {"abcdef", 6, 1, "f"},   {"abcdef", 7, 1, ""},      {"abcdef", 2, 0, ""},    {"abcdef", 2, -1, ""},
      {"", 1, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.s) + " " + std::to_string(c.index) + " " + std::to_string(c.count));
    EXPECT_EQ(Copy(c.s, c.index, c.count), c.expected);
  }
  EXPECT_EQ(Copy("abcdef", 3), "cdef");
}

TEST(RuntimeStrings, PosFindsFromOffsetAndGivesZeroOtherwise) {
  EXPECT_EQ(Pos("cd", "abcdcd"), 3);
  EXPECT_EQ(Pos("cd", "abcdcd", 4), 5);
  EXPECT_EQ(Pos("cd", "abcdcd", 6), 0);
  EXPECT_EQ(Pos("", "abc"), 0);
  EXPECT_EQ(Pos("a", "abc", 0), 0);
  EXPECT_EQ(Pos("a", "abc", 4), 0);
}

TEST(RuntimeStrings, DeleteAndInsertClamp) {
  struct DelCase {
    Int64 index, count;
    const char* expected;
  };
  const DelCase dels[] = {{2, 2, "adef"}, {5, 10, "abcd"}, {0, 2, "abcdef"}, {7, 1, "abcdef"}, {3, 0, "abcdef"}};
  for (const auto& d : dels) {
    std::string s = "abcdef";
    Delete(s, d.index, d.count);
    EXPECT_EQ(s, d.expected) << d.index << " " << d.count;
  }
  struct InsCase {
    Int64 index;
    const char* expected;
  };
  const InsCase ins[] = {{1, "XYabc"}, {2, "aXYbc"}, {4, "abcXY"}, {99, "abcXY"}, {-3, "XYabc"}};
  for (const auto& i : ins) {
    std::string s = "abc";
    Insert("XY", s, i.index);
    EXPECT_EQ(s, i.expected) << i.index;
  }
}

TEST(RuntimeStrings, CaseFoldsOnlyAsciiLetters) {
  EXPECT_EQ(UpperCase("abz\xc3\xa4-1"), "ABZ\xc3\xa4-1");
  EXPECT_EQ(LowerCase("ABZ\xc3\x84-1"), "abz\xc3\x84-1");
  EXPECT_TRUE(SameText("Hello", "hELLO"));
  EXPECT_FALSE(SameText("Hello", "Hell"));
  EXPECT_LT(CompareText("abc", "ABD"), 0);
  EXPECT_EQ(Trim("\t  x y \r\n"), "x y");
}

TEST(RuntimeStrings, IntegerTextConversion) {
  EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
  EXPECT_EQ(StrToInt("  -42"), -42);
  EXPECT_EQ(StrToInt("$1F"), 31);
  EXPECT_EQ(StrToInt("0x10"), 16);
  EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
  for (const char* bad : {"", "12 ", "1.5", "abc", "2147483648", "+", "$"}) {
    SCOPED_TRACE(bad);
    try {
      StrToInt(bad);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(bad) + "' is not a valid integer value");
    }
  }
  EXPECT_EQ(StrToIntDef("x", 7), 7);
}

}  // namespace
