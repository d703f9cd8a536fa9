#include <limits>

#include <gtest/gtest.h>

#include "suite/foundation/KRD_stringl.h"

namespace {

struct FormatCase {
  double v;
  int width, decimals;
  const char* expected;
};

TEST(StringlFormatReal, WidthsDecimalsAndScientificForms) {
  const double inf = std::numeric_limits<double>::infinity();
  const FormatCase cases[] = {
      {123456.789, 12, -2, " 1.23457E+05"},
      {-123456.789, 12, -2, "-1.23457E+05"},
      {1e150, 12, -2, "************"},
      {1e-150, 12, -2, "************"},
      {1.5, 14, -2, " 1.5000000E+00"},
      {1.5, 5, -2, " 1.5E+00"},  // never shorter than 8
      {1.5, 30, -2, "       1.50000000000000000E+00"},  // 6 blanks before the sign position
      {0.5, 5, 2, " 0.50"},
      {-1.5, -8, 2, "-0001.50"},
      {1.5, -8, 2, "00001.50"},
      {1.5, -12, -2, "01.50000E+00"},
      {3.14159, 1, 2, "3.14"},
      {1.5, 15, -1, " 1.500000E+0000"},
      {inf, 12, -2, "          +Inf"},
      {-inf, 6, 2, "  -Inf"},
      {std::numeric_limits<double>::quiet_NaN(), 4, -1, " Nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FormatReal(c.v, c.width, c.decimals), c.expected);
  }
}

TEST(StringlFormatSignificant, SwitchesBetweenFixedAndScientific) {
  const FormatCase cases[] = {
      {0, 8, 5, "  0.0000"},
      {1000, 8, 5, " 1000.00"},  // ln-based digit count gives 3 for 1000
      {1e9, 8, 5, " 1.0000E+09"},
      {123.456, 8, 5, "  123.46"},
      {-0.123456, 8, 5, "-0.12346"},
      {-0.0123456, 8, 5, "-1.2346E-02"},
      {1e-5, 8, 5, " 1.0000E-05"},
      {123456, 8, 5, "  123456"},
      {1234567, 8, 5, " 1234567"},  // e = Width - 1 is the widest fixed form
      {12345678, 8, 5, " 1.2346E+07"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FormatSignificant(c.v, c.width, c.decimals), c.expected);
  }
  EXPECT_EQ(FormatSignificant(1e9, 8, 5).size(), 11u);
  EXPECT_EQ(FormatSignificant(123.456, 8, 5, true), "123.46");
  EXPECT_EQ(FormatSignificant(1e9, 8, 5, true), "1.0000E+09");
  EXPECT_EQ(FormatSignificant(std::numeric_limits<double>::infinity(), 8, 5, true), "+Inf");
}

}  // namespace
