#include <string>

#include <gtest/gtest.h>

#include "platform/gui/system_locale.h"
#include "suite/visual/numio/text_rules.h"

namespace {

struct TTextCase {
  const char* Text;
  Byte Mode;
  bool Valid;
};

TEST(NumIOTextRules, DecimalTextIsASignedNumberWithoutExponentOrBlanks) {
  const TTextCase cases[] = {
      {"", 3, false},    {"+", 3, true},    {"-.", 3, true},  {".", 3, true},     {"1.", 3, true},
      {".5", 3, true},   {"1.2.3", 3, false}, {"1e5", 3, false}, {" 1", 3, false}, {"1-", 3, false},
      {"-12.50", 3, true}, {"+-1", 3, false}, {"1,5", 1, false}, {"1,5", 2, true},  {"1.5", 2, false},
      {"1.,", 3, false}, {"1,5", 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.Text + "' mode " + std::to_string(c.Mode));
    EXPECT_EQ(IsValidDecimalText(c.Text, c.Mode), c.Valid);
  }
}

TEST(NumIOTextRules, FloatNumberMayBeFollowedByAnythingAndCapsItsExponent) {
  const TTextCase cases[] = {
      {"1E4200", 3, true}, {"1E4201", 3, false}, {"1E99999", 3, false}, {"1e-5", 3, true}, {"1E", 3, true},
      {"1E+", 3, true},    {"+", 3, false},      {"E5", 3, false},     {"  12", 3, true}, {"12AB", 3, true},
      {"1.5.2", 3, false}, {"1.5,2", 1, true},   {".", 3, true},       {"", 3, false},    {"- 1", 3, false},
      {"1E 5", 3, false},  {"1E5 x", 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.Text + "' mode " + std::to_string(c.Mode));
    EXPECT_EQ(IsValidFloatNumber(c.Text, true, c.Mode), c.Valid);
  }
  // Without exponent the "E" ends the number, so even a huge exponent is no concern.
  EXPECT_TRUE(IsValidFloatNumber("1E99999", false, 3));
  EXPECT_TRUE(IsValidFloatNumber("1E", false, 3));
}

TEST(NumIOTextRules, SystemModeFollowsTheLocalesSeparator) {
  detail::SetSystemDecimalSeparator(',');
  EXPECT_TRUE(IsValidDecimalText("1,5", 0));
  EXPECT_FALSE(IsValidDecimalText("1.5", 0));
  detail::SetSystemDecimalSeparator('.');
  EXPECT_TRUE(IsValidDecimalText("1.5", 0));
  EXPECT_FALSE(IsValidDecimalText("1,5", 0));
  detail::SetSystemDecimalSeparator(0);
}

TEST(NumIOTextRules, IntegerAndDigitTexts) {
  struct {
    const char* Text;
    bool Int, Hex, Oct, Bin;
  } const cases[] = {
      {"7", true, true, true, false},     {"+", false, false, false, false}, {"+7", true, false, false, false},
      {"-007", true, false, false, false}, {"1.0", false, false, false, false}, {"", false, false, false, false},
      {"10", true, true, true, true},     {"aF09", false, true, false, false}, {"$1F", false, false, false, false},
      {"8", true, true, false, false},    {"12", true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.Text + "'");
    EXPECT_EQ(IsValidIntText(c.Text), c.Int);
    EXPECT_EQ(IsValidHexText(c.Text), c.Hex);
    EXPECT_EQ(IsValidOctText(c.Text), c.Oct);
    EXPECT_EQ(IsValidBinText(c.Text), c.Bin);
  }
}

TEST(NumIOTextRules, DigitReadersSkipBlanksAndStopOnTheFirstForeignCharacter) {
  int pos = 1;
  EXPECT_EQ(BinStrToInt("  101x", pos), 5);
  EXPECT_EQ(pos, 6);
  pos = 1;
  EXPECT_EQ(OctStrToInt("778", pos), 63);
  EXPECT_EQ(pos, 3);
  pos = 1;
  EXPECT_EQ(BinStrToInt(std::string(32, '1'), pos), -1);
  pos = 1;
  EXPECT_EQ(OctStrToInt("37777777777", pos), -1);
  pos = 1;
  EXPECT_EQ(BinStrToInt("1" + std::string(32, '0') + "1", pos), 1) << "more than 32 digits wrap around";
  pos = 1;
  EXPECT_EQ(OctStrToInt("", pos), 0);
  EXPECT_EQ(pos, 1);
}

TEST(NumIOTextRules, DigitWritersGiveExactlyCountDigits) {
  EXPECT_EQ(IntToOctDigits(-1, 11), "37777777777");
  EXPECT_EQ(IntToOctDigits(-1, 40), "37777777777");
  EXPECT_EQ(IntToBinDigits(5, 4), "0101");
  EXPECT_EQ(IntToOctDigits(8, 0), "0");
  EXPECT_EQ(IntToBinDigits(-1, 32), std::string(32, '1'));
  EXPECT_EQ(IntToBinDigits(-2147483647 - 1, 40), "1" + std::string(31, '0'));
}

}  // namespace
