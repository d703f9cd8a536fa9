#include <gtest/gtest.h>

#include "suite/foundation/KRD_krdbase.h"
#include "suite/foundation/KRD_math1.h"

namespace {

struct ScanCase {
  const char* s;
  bool allowExponent;
  int decSepMode;
  double value;
  int posAfter;  // from position 1
};

TEST(Math1ScanFloat, ReadsNumbersAndLeavesPosOnTheNextCharacter) {
  const ScanCase cases[] = {
      {"1,5", true, 3, 1.5, 4},
      {"1,5", true, 1, 1, 2},
      {"1.5", true, 2, 1, 2},
      {"1.5", true, 0, 1, 2},
      {"1,5", true, 2, 1.5, 4},
      {"-.5", true, 1, -0.5, 4},
      {".5", true, 1, 0.5, 3},
      {"-.006136", true, 3, -0.006136, 9},
      {"5.", true, 1, 5, 3},
      {"  +7 ", true, 1, 7, 5},
      {"1.2.3", true, 1, 0, 4},
      {"2.5e3 x", true, 1, 2500, 6},
      {"2.5e3", false, 1, 2.5, 4},
      {"6.28e-011", true, 3, 6.28e-11, 10},
      {"1E", true, 1, 1, 3},
      {"1E+", true, 1, 1, 4},
      {"1Ex", true, 1, 1, 3},
      {"1E 5", true, 1, 0, 3},
      {"- 5", true, 1, 0, 2},
      {"abc", true, 1, 0, 1},
      {"", true, 1, 0, 1},
      {"1E5.5", true, 1, 1e5, 4},
      {"12-34", true, 1, 12, 3},
      {"0.000000000000000000000000000001234", true, 1, 1.234e-30, 36},
      {"123456789012345678901234567890", true, 1, 1.2345678901234568e29, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    int pos = 1;
    EXPECT_EQ(ScanFloatNumber(c.s, c.allowExponent, c.decSepMode, pos), c.value);
    EXPECT_EQ(pos, c.posAfter);
  }
}

TEST(Math1ScanFloat, ClampsHugeExponentsAndDropsExponentDigitsBeyond4200) {
  const ScanCase cases[] = {
      {"1E4201", true, 1, MaxRealDouble, 7},
      {"-1E4201", true, 1, -MaxRealDouble, 8},
      {"1E500", true, 1, MaxRealDouble, 6},
      {"1.8e308", true, 1, MaxRealDouble, 8},
      {"1E-4201", true, 1, 0, 8},
      {"1E-400", true, 1, 0, 7},
      // Digits after the exponent has passed 4200 are read over: this is 1E-4201.
      {"1E-42010000", true, 1, 0, 12},
      {"1E00000000000000000000000002", true, 1, 100, 29},
      {"4.9e-324", true, 1, 4.9e-324, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    int pos = 1;
    EXPECT_EQ(ScanFloatNumber(c.s, c.allowExponent, c.decSepMode, pos), c.value);
    EXPECT_EQ(pos, c.posAfter);
  }
}

TEST(Math1ScanFloat, LongMantissasRoundCorrectly) {
  // 2^53 + 1 lies exactly between two Doubles: it rounds to even, but any later non-zero digit rounds it up.
  const std::string halfway = "9007199254740993";
  int pos = 1;
  EXPECT_EQ(ScanFloatNumber(halfway, true, 1, pos), 9007199254740992.0);
  pos = 1;
  EXPECT_EQ(ScanFloatNumber(halfway + ".000000000000000000000000001", true, 1, pos), 9007199254740994.0);
  pos = 1;
  const std::string longZeros = "1." + std::string(2000, '0') + "1";
  EXPECT_EQ(ScanFloatNumber(longZeros, true, 1, pos), 1.0);
  EXPECT_EQ(pos, static_cast<int>(longZeros.size()) + 1);
}

TEST(Math1ScanFloat, ReadsPackedValuesOneAfterTheOther) {
  const std::string line = "  1234-567+89 1,5E2";
  int pos = 1;
  std::vector<double> values;
  while (pos <= static_cast<int>(line.size())) values.push_back(ScanFloatNumber(line, true, 3, pos));
  EXPECT_EQ(values, (std::vector<double>{1234, -567, 89, 150}));
  pos = 0;
  EXPECT_EQ(ScanFloatNumber(line, true, 3, pos), 0);
  EXPECT_EQ(pos, 0);
}

}  // namespace
