#include <string>

#include <gtest/gtest.h>

#include "platform/gui/system_locale.h"
#include "suite/visual/KRD_NumIO.h"

namespace {

TEST(NumIOValue, NewControlIsEmptyFloatInRangeZeroToThousand) {
  TNumIO2 n(nullptr);
  EXPECT_EQ(n.Text(), "");
  EXPECT_EQ(n.Value(), 0);
  EXPECT_EQ(n.InputFormat(), itFloat);
  EXPECT_EQ(n.RangeLow(), 0);
  EXPECT_EQ(n.RangeHigh(), 1000);
  EXPECT_EQ(n.Width(), 160);
  EXPECT_EQ(n.Height(), 28);
  EXPECT_EQ(n.ButHeight(), 28);
  EXPECT_EQ(n.ColorWarnBG(), 1619591152);
  EXPECT_FALSE(n.OutOfRange());
}

TEST(NumIOValue, RangeBoundsPushEachOther) {
  TNumIO2 n(nullptr);
  n.SetRangeHigh(3);
  n.SetRangeLow(5);
  EXPECT_EQ(n.RangeHigh(), 5);
  n.SetRangeHigh(-1);
  EXPECT_EQ(n.RangeLow(), -1);
  n.SetValue(-1);
  EXPECT_FALSE(n.OutOfRange()) << "the bounds count as inside";
  n.SetValue(-1.5);
  EXPECT_TRUE(n.OutOfRange());
}

TEST(NumIOValue, EachFormatWritesItsTextAndReadsItBack) {
  struct {
    TInFormat Format;
    double In;
    const char* Text;
    double Out;
  } const cases[] = {
      {itFloat, 5, "5.00", 5},
      {itFloat, -1.005, "-1.00", -1},
      {itFixPoint, 12.345, "12.35", 12.35},
      // Beyond 2^119 and below 1e-35 the fixed form still: 18 significant digits and zeros, the zero rounded to.
      {itFloat, -1e36, "-1000000000000000040000000000000000000.00", -1e36},
      {itFixPoint, 2.5e-36, "0.00", 0},
      {itFixPoint, -2.5e-36, "-0.00", 0},
      {itExp, 1234.5, " 1.23450E+03", 1234.5},
      {itExp, 1e150, "************", 0},
      {itInt, 2.5, "2", 2},
      {itInt, 3.5, "4", 4},
      {itInt, -7.5, "-8", -8},
      {itInt, 3e9, "3000000000", 2147483647},
      {itHex, 31, "0000001F", 31},
      {itHex, -1, "FFFFFFFF", -1},
      {itOct, -1, "37777777777", -1},
      {itOct, 8, "00000000010", 8},
      {itBin, 5, "00000000000000000000000000000101", 5},
      {itDynamic, 2.5, "2", 2},
      {itDynamic, 1e300, "9223372036854775807", 9223372036854775807.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    TNumIO2 n(nullptr);
    n.SetInputFormat(c.Format);
    n.SetValue(c.In);
    EXPECT_EQ(n.Text(), c.Text);
    EXPECT_DOUBLE_EQ(n.Value(), c.Out);
  }
}

TEST(NumIOValue, ReadingTakesTheLeadingNumberOrZero) {
  struct {
    TInFormat Format;
    const char* Text;
    double Value;
  } const cases[] = {
      {itExp, "12AB", 12},         {itExp, "1E500", 1.7e308},   {itExp, "-1E500", -1.7e308},
      {itFloat, "1,5", 1.5},       {itFloat, "-", 0},           {itInt, "99999999999", 2147483647},
      {itInt, "-99999999999", 2147483647}, {itInt, "-2147483648", -2147483648.0},
      {itDynamic, "$1F", 31},      {itDynamic, "%101", 5},      {itDynamic, "&17", 15},
      {itDynamic, "$FFFFFFFF", -1}, {itDynamic, "-3.5", -3.5},  {itDynamic, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    TNumIO2 n(nullptr);
    n.SetInputFormat(c.Format);
    n.SetText(c.Text);
    ASSERT_EQ(n.Text(), c.Text);
    EXPECT_DOUBLE_EQ(n.Value(), c.Value);
  }
}

TEST(NumIOValue, IntegerValueRaisesOutsideThirtyTwoBits) {
  TNumIO2 n(nullptr);
  n.SetName("NIOLayer");
  n.SetInputFormat(itExp);
  n.SetText("3E9");
  try {
    (void)n.IntegerValue();
    FAIL() << "no error";
  } catch (const EKRDNumIO2Error& e) {
    EXPECT_EQ(e.Message(), "Component \"NIOLayer\": integer overflow");
  }
  n.SetText("2147483647");
  EXPECT_EQ(n.IntegerValue(), 2147483647);
  n.SetText("2.5");
  EXPECT_EQ(n.IntegerValue(), 2);
}

TEST(NumIOValue, FormatChangesCarryTheValueAcross) {
  TNumIO2 n(nullptr);
  n.SetValue(5);
  n.SetInputFormat(itHex);
  EXPECT_EQ(n.Text(), "00000005");
  n.SetInputFormat(itFloat);
  EXPECT_EQ(n.Text(), "5.00");
  n.SetFixPointDecPlaces(0);
  EXPECT_EQ(n.Text(), "5.00");
  n.SetFixPointDecPlaces(20);
  EXPECT_EQ(n.FixPointDecPlaces(), 15);
  EXPECT_EQ(n.Text(), "5.000000000000000");
  n.SetInputFormat(itExp);
  n.SetSignificantDigits(3);
  EXPECT_EQ(n.Text(), " 5.00E+00");
}

TEST(NumIOValue, TextRefusedByTheFormatIsIgnored) {
  TNumIO2 n(nullptr);
  n.SetText("1.5");
  n.SetSelEnd(3);
  n.SetText("abc");
  EXPECT_EQ(n.Text(), "1.5");
  EXPECT_EQ(n.SelEnd(), 3);
  n.SetText("");
  EXPECT_EQ(n.Text(), "");
  EXPECT_EQ(n.SelEnd(), 0);
  EXPECT_EQ(n.Value(), 0);
}

TEST(NumIOValue, FixPointTextNeedsItsDecimalsBehindTheFirstPoint) {
  TNumIO2 n(nullptr);
  n.SetInputFormat(itFixPoint);
  for (const auto& [text, valid] : {std::pair{"12.34", true}, {"12.3", false}, {"12", true}, {"1", false},
                                    {"12,34", false}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(n.CheckValidity(text), valid);
  }
  EXPECT_TRUE(n.CheckValidity("$1F") == false);
  n.SetInputFormat(itDynamic);
  for (const auto& [text, valid] : {std::pair{"$1F", true}, {"$", false}, {"%102", false}, {"&17", true},
                                    {"-3.5", true}, {"1E3", false}, {"", false}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(n.CheckValidity(text), valid);
  }
}

TEST(NumIOValue, DecimalSeparatorModeConvertsTheText) {
  TNumIO2 n(nullptr);
  n.SetText("1.5");
  n.SetDecPlaceSep(dsComma);
  EXPECT_EQ(n.Text(), "1,5");
  n.SetDecPlaceSep(dsBoth);
  EXPECT_EQ(n.Text(), "1,5");
  n.SetDecPlaceSep(dsDot);
  EXPECT_EQ(n.Text(), "1.5");
  detail::SetSystemDecimalSeparator(',');
  n.SetDecPlaceSep(dsSystem);
  EXPECT_EQ(n.Text(), "1,5");
  detail::SetSystemDecimalSeparator(0);
}

// A text that the comma-only grammar refuses would undo every key edit; the comma modes write a comma.
TEST(NumIOValue, CommaModesWriteACommaThatTheirGrammarAccepts) {
  TNumIO2 n(nullptr);
  n.SetDecPlaceSep(dsComma);
  for (const TInFormat f : {itFloat, itFixPoint, itExp}) {
    n.SetInputFormat(f);
    n.SetValue(2.5);
    SCOPED_TRACE(n.Text());
    EXPECT_NE(n.Text().find(','), std::string::npos);
    EXPECT_TRUE(n.CheckValidity(n.Text()));
    EXPECT_DOUBLE_EQ(n.Value(), 2.5);
  }
}

TEST(NumIOValue, SizeRulesClampAgainstTheControl) {
  TNumIO2 n(nullptr);
  n.SetButHeight(25);
  n.SetHeight(10);
  EXPECT_EQ(n.Height(), 18);
  EXPECT_EQ(n.ButHeight(), 18);
  n.SetButHeight(5);
  EXPECT_EQ(n.ButHeight(), 18);
  n.SetButWidth(99);
  EXPECT_EQ(n.ButWidth(), 50);
  n.SetButSpace(-4);
  EXPECT_EQ(n.ButSpace(), 0);

  n.SetHeight(37);
  n.SetGaugeHeight(40);
  EXPECT_EQ(n.GaugeHeight(), 16);
  n.SetGaugeHeight(1);
  EXPECT_EQ(n.GaugeHeight(), 3);
  n.SetGaugeWidth(500);
  EXPECT_EQ(n.GaugeWidth(), 160 - 35);
  n.SetGaugeLeftMargin(100);
  EXPECT_EQ(n.GaugeLeftMargin(), 35);
  n.SetLeftSpace(-3);
  EXPECT_EQ(n.LeftSpace(), 35);
  n.SetLeftSpace(999);
  EXPECT_EQ(n.LeftSpace(), 160);
}

TEST(NumIOValue, SelectionWritersClampAndPushTheOtherEnd) {
  TNumIO2 n(nullptr);
  n.SetText("12.50");
  n.SetSelBegin(2);
  EXPECT_EQ(n.SelEnd(), 2);
  n.SetSelEnd(99);
  EXPECT_EQ(n.SelEnd(), 5);
  n.SetSelEnd(1);
  EXPECT_EQ(n.SelBegin(), 1);
  n.SetSelBegin(-4);
  EXPECT_EQ(n.SelBegin(), 0);
}

TEST(NumIOValue, PropertyWritesNeverFireOnChange) {
  TNumIO2 n(nullptr);
  int changes = 0;
  n.OnChange = [&](TObject*) { ++changes; };
  n.SetValue(3);
  n.SetText("4.00");
  n.SetInputFormat(itInt);
  n.SetRangeLow(-5);
  n.SetDecPlaceSep(dsDot);
  n.SetFixPointDecPlaces(4);
  EXPECT_EQ(changes, 0);
  n.Changed();
  EXPECT_EQ(changes, 1);
}

TEST(NumIOValue, AssignCopiesTheStateButNotButtonsGaugeOrEvents) {
  TNumIO2 a(nullptr), b(nullptr);
  a.SetInputFormat(itHex);
  a.SetValue(255);
  a.SetRangeHigh(12);
  a.SetLeftText("Layer");
  a.SetButVisible(true);
  a.SetGaugeVisible(true);
  a.ButtonPivots = {1, 2};
  a.OnChange = [](TObject*) {};
  a.SetReadOnly(true);
  b.Assign(&a);
  EXPECT_EQ(b.InputFormat(), itHex);
  EXPECT_EQ(b.Text(), "000000FF");
  EXPECT_EQ(b.RangeHigh(), 12);
  EXPECT_EQ(b.LeftText(), "Layer");
  EXPECT_TRUE(b.ReadOnly());
  EXPECT_FALSE(b.ButVisible());
  EXPECT_FALSE(b.GaugeVisible());
  EXPECT_TRUE(b.ButtonPivots.empty());
  EXPECT_FALSE(b.OnChange);

  TNumIO2 c(nullptr);
  c.SetValue(7);
  b.Assign(&c);
  EXPECT_EQ(b.InputFormat(), itFloat);
  EXPECT_EQ(b.Text(), "7.00");
}

TEST(NumIOValue, AssignFromOrToAForeignClassIsRefused) {
  TNumIO2 n(nullptr);
  TCustomControl other(nullptr);
  EXPECT_THROW(n.Assign(&other), EConvertError);
  EXPECT_THROW(other.Assign(&n), EConvertError);
}

}  // namespace
