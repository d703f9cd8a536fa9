#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/runtime.h"

namespace {

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

struct StrCase {
  double x;
  int width, decimals;
  const char* expected;
};

TEST(RuntimeFormatting, StrRealFixedFormRoundsHalfUpAndPadsWithoutCutting) {
  const StrCase cases[] = {
      {0.5, 5, 2, " 0.50"},
      {3.14159, 1, 2, "3.14"},
      {-1.5, 8, 2, "   -1.50"},
      {2.5, 0, 0, "3"},
      {0.125, 0, 2, "0.13"},
      {-0.001, 0, 2, "-0.00"},
      {0, 6, 0, "     0"},
      {999.996, 0, 2, "1000.00"},
      {0.0004, 0, 3, "0.000"},
      {0.0005, 0, 3, "0.001"},
      {1e20, 0, 1, "100000000000000000000.0"},
      // Digits beyond the 18th significant one read as zeros.
      {1.0 / 3.0, 0, 20, "0.33333333333333331500"},
      {123456789.0, 3, 0, "123456789"},
      {1.5, -4, 1, "1.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.width) + ":" + std::to_string(c.decimals));
    EXPECT_EQ(StrReal(c.x, c.width, c.decimals), c.expected);
  }
  EXPECT_EQ(StrReal(1, 300, 0).size(), 255u);
  EXPECT_EQ(StrReal(1, 0, 400).size(), 218u);  // decimals capped at 216
}

TEST(RuntimeFormatting, StrRealScientificFormHasExactWidthAndFourExponentDigits) {
  const StrCase cases[] = {
      {1.5, 15, -1, " 1.500000E+0000"},
      {-1.5, 10, -1, "-1.5E+0000"},
      {123456.789, 14, -1, " 1.23457E+0005"},
      {9.99999, 10, -1, " 1.0E+0001"},
      {0, 10, -1, " 0.0E+0000"},
      {1.5e-300, 12, -1, " 1.500E-0300"},
      {1, 4, -1, " 1.0E+0000"},  // raised to 10
      {2.0 / 3.0, 28, -1, "   6.66666666666666630E-0001"},
      // The fixed form gives way for very large and very small magnitudes.
      {1e36, 12, 2, " 1.000E+0036"},
      {1e-36, 0, 2, " 1.0E-0036"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.width) + ":" + std::to_string(c.decimals));
    EXPECT_EQ(StrReal(c.x, c.width, c.decimals), c.expected);
  }
  EXPECT_EQ(StrRealWidth(1.5, 15), " 1.500000E+0000");
  // 1e35 is stored as 99999999999999996863...: 18 significant digits, then zeros.
  EXPECT_EQ(StrReal(1e35, 0, 0), "99999999999999996900000000000000000");
}

TEST(RuntimeFormatting, StrRealWritesNonFiniteValuesRightAligned) {
  EXPECT_EQ(StrReal(Inf, 6, 2), "  +Inf");
  EXPECT_EQ(StrReal(-Inf, 0, -1), "-Inf");
  EXPECT_EQ(StrReal(NaN, 5, 0), "  Nan");
}

struct FloatFCase {
  double v;
  TFloatFormat f;
  int precision, digits;
  const char* expected;
};

TEST(RuntimeFormatting, FloatToStrFFormats) {
  const FloatFCase cases[] = {
      {2.5, ffGeneral, 15, 0, "2.5"},
      {-3, ffGeneral, 15, 0, "-3"},
      {0.0001, ffGeneral, 15, 0, "0.0001"},
      {5e-5, ffGeneral, 15, 0, "5E-5"},
      {1.25e20, ffGeneral, 15, 0, "1.25E20"},
      {1e15, ffGeneral, 15, 0, "1E15"},
      {999999999999999.0, ffGeneral, 15, 0, "999999999999999"},
      {0.1 + 0.2, ffGeneral, 15, 0, "0.3"},
      {0, ffGeneral, 15, 0, "0"},
      {1500, ffExponent, 2, 2, "1.5E+03"},
      {-0.00002, ffExponent, 2, 2, "-2.0E-05"},
      {12.5, ffFixed, 15, 2, "12.50"},
      {-3, ffFixed, 15, 0, "-3"},
      {-0.001, ffFixed, 15, 2, "0.00"},
      {1.23456789, ffFixed, 4, 6, "1.235000"},
      {12345678, ffFixed, 4, 2, "1.235E7"},
      {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
      {-999, ffNumber, 15, 0, "-999"},
      {Inf, ffFixed, 15, 2, "INF"},
      {NaN, ffGeneral, 15, 0, "NAN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FloatToStrF(c.v, c.f, c.precision, c.digits), c.expected);
  }
  EXPECT_EQ(FloatToStr(-1e-7), "-1E-7");
}

TEST(RuntimeFormatting, FormatFloatPatterns) {
  struct Case {
    const char* fmt;
    double v;
    const char* expected;
  };
  const Case cases[] = {
      {"0.00", 12.345, "12.35"},
      {"0.00", -0.001, "0.00"},
      {"#.##", 0.5, ".5"},
      {"0.##", 1, "1"},
      {"000", 7, "007"},
      {"#,##0.0", 1234567.25, "1,234,567.3"},
      {"0.00E+00", 1500, "1.50E+03"},
      {"0.0E-0", 0.00025, "2.5E-4"},
      {"0.0E-0", 25, "2.5E1"},
      {"0.0 'mm'", 3.25, "3.3 mm"},
      {"0.0;(0.0);zero", -2, "(2.0)"},
      {"0.0;(0.0);'zero'", 0, "zero"},
      {"0.0", -2, "-2.0"},
      {"", 0.25, "0.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fmt) + " " + std::to_string(c.v));
    EXPECT_EQ(FormatFloat(c.fmt, c.v), c.expected);
  }
}

TEST(RuntimeFormatting, StrToFloatAcceptsStrictDecimalTextOnly) {
  struct Case {
    const char* s;
    double v;
  };
  const Case good[] = {{"1.5", 1.5},   {" -2 ", -2},  {"+.5", 0.5},       {"5.", 5},       {"1e3", 1000},
                       {"2.5E-2", 0.025}, {"0.1", 0.1}, {"1e-400", 0},    {"-0", 0}};
  for (const auto& c : good) {
    SCOPED_TRACE(c.s);
    double v = 99;
    EXPECT_TRUE(TryStrToFloat(c.s, v));
    EXPECT_EQ(v, c.v);
  }
  for (const char* s : {"", " ", ".", "1,5", "1.2.3", "e5", "1e", "1e+", "inf", "nan", "0x10", "1 2", "--1",
                        "1e400", "-1e400", "1.5\t"}) {
    SCOPED_TRACE(s);
    double v = 99;
    EXPECT_FALSE(TryStrToFloat(s, v));
    EXPECT_EQ(v, 99);
  }
  EXPECT_EQ(StrToFloat("6.28e-011"), 6.28e-11);
  try {
    StrToFloat("1,5");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'1,5' is not a valid floating point value");
  }
}

TEST(RuntimeFormatting, ShortestRoundTripOfEighteenDigitsSurvivesStrToFloat) {
  for (double x : {0.1, 1.0 / 3.0, 6.02214076e23, 4.9e-324, 1.7976931348623157e308}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(StrToFloat(StrReal(x, 26, -1)), x);
  }
}

}  // namespace
