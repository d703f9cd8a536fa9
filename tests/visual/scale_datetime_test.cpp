#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/datetime.h"
#include "suite/visual/KRD_Scale.h"
#include "tests/visual/scale_render_support.h"

namespace {

using Strings = std::vector<std::string>;
using testsupport::TRenderedScale;

struct DateTimeScale : testing::Test {
  TScale s{nullptr};
  TRenderedScale r;
  DateTimeScale() {
    s.SetScaleType(sctYL);
    s.SetLabelType(ftDateTime);
  }
  void Render(double Low, double High, Integer MinTicks) {
    s.SetRange(Low, High);
    s.SetMinTicks(MinTicks);
    r.Render(s);
  }
};

TEST_F(DateTimeScale, InvalidAndTooSmallRangesDrawOnlyAMessage) {
  for (TScaleType type : {sctYL, sctXB}) {
    SCOPED_TRACE(type);
    s.SetScaleType(type);
    for (double low : {-700000.0, 2999999.0}) {
      Render(low, low == -700000 ? 0 : 3000001, 3);
      EXPECT_EQ(s.NumTicks(), 0);
      EXPECT_TRUE(r.Ticks.empty());
    }
    Render(45000, 45000 + 1e-7, 3);
    EXPECT_EQ(s.NumTicks(), 0);
  }
}

TEST_F(DateTimeScale, OneDayInSixHourStepsWithADateLineForEachDay) {
  const double day = EncodeDate(2024, 3, 7);
  Render(day, day + 1, 4);
  EXPECT_EQ(r.Texts(), (Strings{"00:00", "07-Mar-2024", "06:00", "12:00", "18:00", "00:00", "08-Mar-2024"}));
  ASSERT_EQ(r.Ticks.size(), 13u);  // every two hours
  EXPECT_NEAR(r.Ticks[1] - r.Ticks[0], 1.0 / 12, 1e-9);

  s.DateFormat()->SetDateForTime(dtOnePedOdari);
  r.Render(s);
  EXPECT_EQ(r.Texts().size(), 6u);
  s.DateFormat()->SetDateForTime(dtNone);
  s.SetShortTicks(false);
  r.Render(s);
  EXPECT_EQ(r.Texts(), (Strings{"00:00", "06:00", "12:00", "18:00", "00:00"}));
}

TEST_F(DateTimeScale, MinutesAndSecondsOfTheDay) {
  const double noon = EncodeDate(2024, 3, 7) + 0.5;
  s.DateFormat()->SetDateForTime(dtNone);
  s.SetShortTicks(false);
  Render(noon, noon + 63.0 / 1440, 3);  // 21 minutes per tick: steps of 20
  EXPECT_EQ(r.Texts(), (Strings{"12:00", "12:20", "12:40", "13:00"}));
  Render(noon, noon + 31.0 / 86400, 3);  // 10.3 seconds per tick: steps of 10
  EXPECT_EQ(r.Texts(), (Strings{"12:00:00", "12:00:10", "12:00:20", "12:00:30"}));
  Render(noon, noon + 0.36 / 86400, 3);  // 0.12 s per tick: steps of a tenth of a second
  EXPECT_EQ(r.Texts(), (Strings{"12:00:00.000", "12:00:00.100", "12:00:00.200", "12:00:00.300"}));
}

TEST_F(DateTimeScale, DayTicksCountFromTheFirstOfJanuaryWithWeeklyMinorTicks) {
  const double low = EncodeDate(2024, 1, 10);
  Render(low, low + 100, 5);
  ASSERT_FALSE(r.Labels.empty());
  EXPECT_EQ(r.Texts().front(), "15-Jan-2024");
  EXPECT_EQ(r.Texts().at(1), "29-Jan-2024");
  for (std::size_t i = 1; i < r.Ticks.size(); ++i) EXPECT_DOUBLE_EQ(r.Ticks[i] - r.Ticks[i - 1], 7);

  s.DateFormat()->SetYearLength(ylNone);
  r.Render(s);
  EXPECT_EQ(r.Texts().front(), "15-Jan");
}

TEST_F(DateTimeScale, MonthTicksOfThreeYearsStepBySixMonths) {
  Render(EncodeDate(2020, 1, 1), EncodeDate(2023, 1, 1), 3);
  EXPECT_EQ(r.Texts(),
            (Strings{"Jan-2020", "Jul-2020", "Jan-2021", "Jul-2021", "Jan-2022", "Jul-2022", "Jan-2023"}));
  EXPECT_EQ(s.NumTicks(), 37);  // every month
  s.SetShortTicks(false);
  r.Render(s);
  // Without short ticks the first tick is the next month that starts a step.
  EXPECT_EQ(r.Texts().front(), "Jul-2020");
}

TEST_F(DateTimeScale, YearTicksOfTwoCenturiesStepByFiftyYears) {
  Render(EncodeDate(1900, 1, 1), EncodeDate(2100, 1, 1), 3);
  EXPECT_EQ(r.Texts(), (Strings{"1900", "1950", "2000", "2050", "2100"}));
  EXPECT_EQ(r.Ticks.size(), 21u);  // every ten years
}

TEST_F(DateTimeScale, YearTicksEndWithTheCalendar) {
  s.SetShortTicks(false);
  Render(EncodeDate(9000, 6, 1), 3000000, 3);
  ASSERT_GT(s.NumTicks(), 0);
  EXPECT_EQ(s.GetTickPos(s.NumTicks()), EncodeDate(9999, 12, 31));
  EXPECT_EQ(r.Texts().back(), "9999");
}

TEST_F(DateTimeScale, WithoutAMinimumOfTicksTheWholeRangeIsOneSpan) {
  const double low = EncodeDate(2024, 1, 1);
  Render(low, low + 20, 0);
  EXPECT_FALSE(r.Ticks.empty());
}

}  // namespace
