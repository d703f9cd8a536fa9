#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/datetime.h"
#include "suite/visual/KRD_Scale.h"
#include "tests/visual/scale_tick_list_support.h"

namespace {

using Strings = std::vector<std::string>;
using testsupport::EventValues;
using testsupport::LabelTexts;
using testsupport::RecordedValues;

struct DateTimeScale : testing::Test {
  TScale s{nullptr};
  TScaleTickList l;
  DateTimeScale() {
    s.SetScaleType(sctYL);
    s.SetLabelType(ftDateTime);
  }
  void Render(double Low, double High, Integer MinTicks) {
    s.SetRange(Low, High);
    s.SetMinTicks(MinTicks);
    l = s.Ticks();
  }
};

TEST_F(DateTimeScale, InvalidAndTooSmallRangesGiveOnlyAMessage) {
  const Strings invalid[] = {{"invalid DateTime scale"}, {"invalid", "DateTime", "scale"}};
  const Strings tooSmall[] = {{"DateTime range is below 1 second"}, {"DateTime", "range is", "below 1", "second"}};
  for (TScaleType type : {sctXB, sctYL}) {
    SCOPED_TRACE(type);
    const int vertical = type == sctYL ? 1 : 0;
    s.SetScaleType(type);
    for (double low : {-700000.0, 2999999.0}) {
      Render(low, low == -700000 ? 0 : 3000001, 3);
      EXPECT_TRUE(l.Ticks.empty());
      EXPECT_EQ(l.Message, invalid[vertical]);
      EXPECT_EQ(l.MessagePos, s.ConvertToPixelCoords(s.Center()));
    }
    Render(45000, 45000 + 1e-7, 3);
    EXPECT_TRUE(l.Ticks.empty());
    EXPECT_EQ(l.Message, tooSmall[vertical]);
  }
  // Between a hundredth of a second and a second per tick only the horizontal scale gives up.
  Render(45000, 45000 + 3e-6, 3);
  EXPECT_FALSE(l.Ticks.empty());
  s.SetScaleType(sctXB);
  l = s.Ticks();
  EXPECT_TRUE(l.Ticks.empty());
}

TEST_F(DateTimeScale, OneDayInSixHourStepsWithADateLineForEachDay) {
  const double day = EncodeDate(2024, 3, 7);
  Render(day, day + 1, 4);
  EXPECT_EQ(LabelTexts(l), (Strings{"00:00", "07-Mar-2024", "06:00", "12:00", "18:00", "00:00", "08-Mar-2024"}));
  ASSERT_EQ(l.Ticks.size(), 13u);  // every two hours
  EXPECT_NEAR(EventValues(l)[1] - EventValues(l)[0], 1.0 / 12, 1e-9);

  s.DateFormat()->SetDateForTime(dtOnePedOdari);
  l = s.Ticks();
  EXPECT_EQ(LabelTexts(l).size(), 6u);
  s.DateFormat()->SetDateForTime(dtNone);
  s.SetShortTicks(false);
  l = s.Ticks();
  EXPECT_EQ(LabelTexts(l), (Strings{"00:00", "06:00", "12:00", "18:00", "00:00"}));
}

TEST_F(DateTimeScale, MinutesAndSecondsOfTheDay) {
  const double noon = EncodeDate(2024, 3, 7) + 0.5;
  s.DateFormat()->SetDateForTime(dtNone);
  s.SetShortTicks(false);
  Render(noon, noon + 63.0 / 1440, 3);  // 21 minutes per tick: steps of 20
  EXPECT_EQ(LabelTexts(l), (Strings{"12:00", "12:20", "12:40", "13:00"}));
  Render(noon, noon + 31.0 / 86400, 3);  // 10.3 seconds per tick: steps of 10
  EXPECT_EQ(LabelTexts(l), (Strings{"12:00:00", "12:00:10", "12:00:20", "12:00:30"}));
  Render(noon, noon + 0.36 / 86400, 3);  // 0.12 s per tick: steps of a tenth of a second
  EXPECT_EQ(LabelTexts(l), (Strings{"12:00:00.000", "12:00:00.100", "12:00:00.200", "12:00:00.300"}));
}

TEST_F(DateTimeScale, DayTicksCountFromTheFirstOfJanuaryWithWeeklyMinorTicks) {
  const double low = EncodeDate(2024, 1, 10);
  Render(low, low + 100, 5);
  ASSERT_FALSE(LabelTexts(l).empty());
  EXPECT_EQ(LabelTexts(l).front(), "15-Jan-2024");
  EXPECT_EQ(LabelTexts(l).at(1), "29-Jan-2024");
  for (std::size_t i = 1; i < l.Ticks.size(); ++i) EXPECT_DOUBLE_EQ(l.Ticks[i].Value - l.Ticks[i - 1].Value, 7);

  s.DateFormat()->SetYearLength(ylNone);
  l = s.Ticks();
  EXPECT_EQ(LabelTexts(l).front(), "15-Jan");
}

TEST_F(DateTimeScale, MonthTicksOfThreeYearsStepBySixMonths) {
  Render(EncodeDate(2020, 1, 1), EncodeDate(2023, 1, 1), 3);
  EXPECT_EQ(LabelTexts(l),
            (Strings{"Jan-2020", "Jul-2020", "Jan-2021", "Jul-2021", "Jan-2022", "Jul-2022", "Jan-2023"}));
  EXPECT_EQ(RecordedValues(l).size(), 37);  // every month
  s.SetShortTicks(false);
  l = s.Ticks();
  // Without short ticks the first tick is the next month that starts a step.
  EXPECT_EQ(LabelTexts(l).front(), "Jul-2020");
}

TEST_F(DateTimeScale, YearTicksOfTwoCenturiesStepByFiftyYears) {
  Render(EncodeDate(1900, 1, 1), EncodeDate(2100, 1, 1), 3);
  EXPECT_EQ(LabelTexts(l), (Strings{"1900", "1950", "2000", "2050", "2100"}));
  EXPECT_EQ(l.Ticks.size(), 21u);  // every ten years
}

TEST_F(DateTimeScale, YearTicksEndWithTheCalendar) {
  s.SetShortTicks(false);
  Render(EncodeDate(9000, 6, 1), 3000000, 3);
  ASSERT_GT(RecordedValues(l).size(), 0);
  EXPECT_EQ(RecordedValues(l).back(), EncodeDate(9999, 12, 31));
  EXPECT_EQ(LabelTexts(l).back(), "9999");
}

TEST_F(DateTimeScale, WithoutAMinimumOfTicksTheWholeRangeIsOneSpan) {
  const double low = EncodeDate(2024, 1, 1);
  Render(low, low + 20, 0);
  EXPECT_FALSE(l.Ticks.empty());
}

}  // namespace
