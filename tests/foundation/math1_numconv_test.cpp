#include <gtest/gtest.h>

#include "suite/foundation/KRD_math1.h"

namespace {

TEST(Math1NumConv, IntToZeroPaddedStrKeepsTheLastDigits) {
  EXPECT_EQ(IntToZeroPaddedStr(7, 3), "007");
  EXPECT_EQ(IntToZeroPaddedStr(-42, 4), "-0042");
  EXPECT_EQ(IntToZeroPaddedStr(12345, 3), "345");
  EXPECT_EQ(IntToZeroPaddedStr(5, 0), "5");
  EXPECT_EQ(IntToZeroPaddedStr(0, 2), "00");
  EXPECT_EQ(IntToZeroPaddedStr(-2147483647 - 1, 10), "-2147483648");
}

TEST(Math1NumConv, IntToHexDigitsGivesTheLowDigits) {
  EXPECT_EQ(IntToHexDigits(255, 8), "000000FF");
  EXPECT_EQ(IntToHexDigits(-1, 8), "FFFFFFFF");
  EXPECT_EQ(IntToHexDigits(4660, 2), "34");
  EXPECT_EQ(IntToHexDigits(0x1ABCDEF0, 12), "1ABCDEF0");
  EXPECT_EQ(IntToHexDigits(10, 0), "A");
}

TEST(Math1NumConv, HexStrToIntStopsAtTheFirstNonDigitAndWraps) {
  struct Case {
    const char* s;
    int pos;
    Integer value;
    int posAfter;
  };
  const Case cases[] = {
      {"$1f", 1, 31, 4},      {"  $1F", 1, 0, 3},          {"ff g", 1, 255, 3},
      {"x", 1, 0, 1},         {"FFFFFFFF", 1, -1, 9},      {"123456789", 1, 0x23456789, 10},
      {"a $b", 2, 0, 3},      {"00ff", 3, 255, 5},         {"ab", 5, 0, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    int pos = c.pos;
    EXPECT_EQ(HexStrToInt(c.s, pos), c.value);
    EXPECT_EQ(pos, c.posAfter);
  }
}

TEST(Math1NumConv, ScanDecimalIntReadsValueAfterValue) {
  const std::string line = "  -12 34";
  int pos = 1;
  EXPECT_EQ(ScanDecimalInt(line, pos), -12);
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(ScanDecimalInt(line, pos), 34);
  EXPECT_EQ(pos, 9);
  pos = 1;
  EXPECT_EQ(ScanDecimalInt("abc", pos), 0);
  EXPECT_EQ(pos, 1);
  pos = 1;
  EXPECT_EQ(ScanDecimalInt("+x", pos), 0);
  EXPECT_EQ(pos, 2);
  pos = 1;
  EXPECT_EQ(ScanDecimalInt("", pos), 0);
  EXPECT_EQ(pos, 1);
  pos = 1;
  EXPECT_EQ(ScanDecimalInt("4294967297", pos), 1);  // modulo 2^32
}

}  // namespace
