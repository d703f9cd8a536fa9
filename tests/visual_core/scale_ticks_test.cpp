#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "suite/visual/KRD_Scale.h"
#include "tests/visual/scale_tick_list_support.h"

namespace {

using Strings = std::vector<std::string>;
using testsupport::EventValues;
using testsupport::LabelTexts;
using testsupport::RecordedValues;

// The ticks of a 400 x 400 scale with these settings.
TScaleTickList TicksOf(const TScaleSettings& S) {
  const TAxisMap t = ScaleTransformFor(S, 400, 400).value_or(TAxisMap{});
  return ScaleTicks(S, TDTLabel{}, t);
}

TScaleSettings Range(double Low, double High, TScaleType Type = sctXB) {
  TScaleSettings s;
  s.RangeLow = Low;
  s.RangeHigh = High;
  s.ScaleType = Type;
  return s;
}

TEST(ScaleTicks, LinearTicksHavePixelsKindsAndTheRecordByOrientation) {
  struct Case {
    TScaleType type;
    Integer pos0, pos25, pos100;
    std::size_t recorded;
  } cases[] = {{sctXB, 20, 110, 379, 21}, {sctXT, 20, 110, 379, 21}, {sctYL, 379, 289, 20, 27}, {sctYR, 379, 289, 20, 27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const TScaleTickList l = TicksOf(Range(0, 100, c.type));
    EXPECT_EQ(LabelTexts(l), (Strings{"0", "20", "40", "60", "80", "100"}));
    ASSERT_EQ(l.Ticks.size(), 27u);  // 21 short ticks every 5, then 6 long ones
    EXPECT_EQ(l.EventAfterLabel, c.type == sctXB || c.type == sctXT);
    EXPECT_EQ(RecordedValues(l).size(), c.recorded);
    EXPECT_EQ(RecordedValues(l).at(1), 5);
    const TScaleTick& first = l.Ticks.front();
    EXPECT_EQ(first.Kind, tkShort);
    EXPECT_EQ(first.Pos, c.pos0);
    EXPECT_FALSE(first.Labelled);
    EXPECT_DOUBLE_EQ(l.Ticks[5].Value, 25);
    EXPECT_EQ(l.Ticks[5].Pos, c.pos25);  // 359 pixels for 100: 25 lies 89.75 from the start
    const TScaleTick& last = l.Ticks.back();
    EXPECT_EQ(last.Kind, tkLong);
    EXPECT_EQ(last.Pos, c.pos100);
    EXPECT_EQ(last.Label, "100");
  }
}

TEST(ScaleTicks, LinearLabelFormatsFollowTheRange) {
  struct Case {
    double lo, hi;
    Integer decPlaces;
    Strings texts;
  } cases[] = {
      {-1, 1, -2, {"-1.00", "-0.50", "0.00", "0.50", "1.00"}},
      {0, 2000000, -2, {"0.0", " 5.0E+05", " 1.0E+06", " 1.5E+06", " 2.0E+06"}},
      {0, 1, 0, {"0", "", "", "", "", "1"}},
      {100, 0, -2, {"100", "80", "60", "40", "20", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
    TScaleSettings s = Range(c.lo, c.hi, sctYL);
    s.DecPlaces = c.decPlaces;
    EXPECT_EQ(LabelTexts(TicksOf(s)), c.texts);
  }
}

TEST(ScaleTicks, LabelsThatCannotTellTheTicksApartShowOnceInTheMiddle) {
  // The one-pixel axis of a one-pixel-wide image, 1..1 widened by the chart's smallest span.
  for (TScaleType type : {sctXB, sctYL}) {
    SCOPED_TRACE(type);
    TScaleSettings s = Range(1 - 1e-10, 1, type);
    s.DecPlaces = 0;
    const TScaleTickList l = TicksOf(s);
    ASSERT_EQ(LabelTexts(l), Strings{"1"});
    const auto label = std::find_if(l.Ticks.begin(), l.Ticks.end(), [](const TScaleTick& t) { return t.Labelled; });
    EXPECT_NEAR(label->LabelPos, 200, 40);
    EXPECT_GT(std::count_if(l.Ticks.begin(), l.Ticks.end(), [](const TScaleTick& t) { return t.Kind == tkLong; }), 1);
  }
}

TEST(ScaleTicks, TheSnappedZeroIsTheLabelsValue) {
  const TScaleTickList l = TicksOf(Range(-0.3, 0.3));
  const auto zero = std::find_if(l.Ticks.begin(), l.Ticks.end(), [](const TScaleTick& t) { return t.Label == "0.00"; });
  ASSERT_NE(zero, l.Ticks.end());
  EXPECT_EQ(zero->LabelValue, 0);
  EXPECT_EQ(zero->LabelPos, zero->Pos);
}

TEST(ScaleTicks, UserTextsAndInscriptions) {
  struct Case {
    TFigType type;
    const char* inscript;
    Strings texts;
  } cases[] = {
      {ftUserText, "", {"a", "b", "c", "c", "c"}},
      {ftUserText, "<&>", {"a", "b", "c", "c", "c"}},
      {ftNum, "<&>", {"<0.0>", "<1.0>", "<2.0>", "<3.0>", "<4.0>"}},
      {ftNum, "$", {"$0.0", "$1.0", "$2.0", "$3.0", "$4.0"}},
      {ftNoFigs, "$", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inscript);
    TScaleSettings s = Range(0, 4);
    s.ShortTicks = false;
    s.LabelType = c.type;
    s.UserTickText = "a|b|c";
    s.ScaleInscript = c.inscript;
    const TScaleTickList l = TicksOf(s);
    EXPECT_EQ(LabelTexts(l), c.texts);
    EXPECT_EQ(l.Ticks.size(), 5u);
  }
}

TEST(ScaleTicks, LogarithmicTicks) {
  struct Case {
    TScaleType type;
    Integer minTicks;
    bool shortTicks;
    Strings texts;
    std::size_t visited, recorded;
  } cases[] = {
      {sctYL, 3, true, {"1", "10", "100", "1000"}, 4, 4},
      {sctYL, 5, true, {"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000"}, 28, 28},
      {sctYL, 5, false, {"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000"}, 10, 10},
      // Horizontal without short ticks: the unlabelled positions are visited but neither drawn nor recorded.
      {sctXB, 5, false, {"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000"}, 28, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.minTicks << " " << c.shortTicks);
    TScaleSettings s = Range(1, 1000, c.type);
    s.Logarithmic = true;
    s.MinTicks = c.minTicks;
    s.ShortTicks = c.shortTicks;
    const TScaleTickList l = TicksOf(s);
    EXPECT_EQ(LabelTexts(l), c.texts);
    EXPECT_EQ(l.Ticks.size(), c.visited);
    EXPECT_EQ(RecordedValues(l).size(), c.recorded);
    EXPECT_FALSE(l.EventAfterLabel);
    const std::size_t unmarked = static_cast<std::size_t>(
        std::count_if(l.Ticks.begin(), l.Ticks.end(), [](const TScaleTick& t) { return t.Kind == tkUnmarked; }));
    EXPECT_EQ(unmarked, c.visited - c.recorded);
  }
  // A decade lies K * ln 10 pixels from the next: 359 pixels over three decades.
  TScaleSettings s = Range(1, 1000, sctXB);
  s.Logarithmic = true;
  const TScaleTickList l = TicksOf(s);
  EXPECT_EQ(l.Ticks[0].Pos, 20);
  EXPECT_EQ(l.Ticks[1].Pos, 20 + 120);  // 359 / 3 = 119.67
  EXPECT_EQ(l.Ticks[3].Pos, 379);
}

TEST(ScaleTicks, LogarithmicSpecialRanges) {
  struct Case {
    double lo, hi;
    Integer decPlaces;
    Strings texts;
  } cases[] = {
      {0.01, 100, -3, {"-2", "-1", "0", "1", "2"}},
      {0.01, 100, -2, {"0.01", "0.1", "1", "10", "100"}},
      // Less than a decade: linear ticks.
      {2, 8, -2, {"2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0"}},
      // An end at or below zero on a flag set beforehand: linear ticks, nothing endless.
      {-10, 10, -2, {"-10.0", "-5.0", "0.0", "5.0", "10.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
    TScaleSettings s = Range(c.lo, c.hi);
    s.Logarithmic = true;
    s.DecPlaces = c.decPlaces;
    EXPECT_EQ(LabelTexts(TicksOf(s)), c.texts);
  }
}

TEST(ScaleTicks, TimeScaleLabelsHoursMinutesAndSeconds) {
  struct Case {
    double lo, hi;
    TScaleType type;
    Strings texts;
    std::size_t recorded;
    double second;  // the second recorded value
  } cases[] = {
      {0, 3600, sctYL, {" 00:00:00", " 00:20:00", " 00:40:00", " 01:00:00"}, 23, 200},  // 19 short ticks every 200 s
      // Horizontally the long values are recorded once, as short ticks.
      {0, 3600, sctXB, {" 00:00:00", " 00:20:00", " 00:40:00", " 01:00:00"}, 19, 200},
      {-30, 30, sctYL, {"-00:00:20", " 00:00:00", " 00:00:20"}, 16, -25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << " " << c.type);
    TScaleSettings s = Range(c.lo, c.hi, c.type);
    s.LabelType = ftTime;
    s.DecPlaces = 4;
    const TScaleTickList l = TicksOf(s);
    EXPECT_EQ(LabelTexts(l), c.texts);
    EXPECT_TRUE(l.EventAfterLabel);
    const std::vector<double> rec = RecordedValues(l);
    EXPECT_EQ(rec.size(), c.recorded);
    EXPECT_EQ(rec.front(), c.lo);
    EXPECT_EQ(rec.at(1), c.second);
    EXPECT_EQ(l.Ticks.front().Kind, tkShort);
  }

  TScaleSettings s = Range(0, 0.3, sctYL);
  s.LabelType = ftTime;
  s.DecPlaces = 4;
  const Strings subSecond = LabelTexts(TicksOf(s));
  EXPECT_NE(std::find(subSecond.begin(), subSecond.end(), " 00:00:00.100"), subSecond.end());

  // Wider than the table: a number scale.
  s = Range(0, 400000, sctYL);
  s.LabelType = ftTime;
  s.DecPlaces = 4;
  const TScaleTickList wide = TicksOf(s);
  EXPECT_EQ(LabelTexts(wide).front(), "0.0");
  EXPECT_EQ(LabelTexts(wide).back().find(':'), std::string::npos);
  EXPECT_FALSE(wide.EventAfterLabel);
}

}  // namespace
