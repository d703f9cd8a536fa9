#include <gtest/gtest.h>

#include "platform/runtime.h"

namespace {

// Restores the system clock when a test that fixed it ends.
struct FixedClock : ::testing::Test {
  void SetClockTo(TDateTime T) {
    detail::SetClock([T] { return T; });
  }
  void TearDown() override {
    detail::SetClock({});
    SetTwoDigitYearCenturyWindow(50);
  }
};

TEST(RuntimeDateTime, EncodeDateCountsDaysFromEndOf1899) {
  struct Case {
    Word y, m, d;
    double days;
  };
  const Case cases[] = {{1899, 12, 30, 0}, {1899, 12, 31, 1}, {1900, 1, 1, 2},      {1900, 3, 1, 61},
                        {2000, 2, 29, 36585}, {2016, 8, 22, 42604}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.days);
    Word y = 0, m = 0, d = 0;
    DecodeDate(c.days < 0 ? c.days - 0.75 : c.days + 0.75, y, m, d);  // time of day away from day 0
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(d, c.d);
  }
}

TEST(RuntimeDateTime, EncodeRejectsImpossibleDatesAndTimes) {
  struct DateCase {
    Word y, m, d;
  };
  for (const auto& c : {DateCase{2015, 2, 29}, DateCase{1900, 2, 29}, DateCase{2016, 13, 1}, DateCase{2016, 0, 1},
                        DateCase{2016, 4, 31}, DateCase{2016, 1, 0}, DateCase{0, 1, 1}, DateCase{10000, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    TDateTime t = 7;
    EXPECT_FALSE(TryEncodeDate(c.y, c.m, c.d, t));
    EXPECT_EQ(t, 7);
    EXPECT_THROW(EncodeDate(c.y, c.m, c.d), EConvertError);
  }
  TDateTime t = 0;
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, t));
  EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, t));
  EXPECT_FALSE(TryEncodeTime(0, 0, 60, 0, t));
  EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, t));
  try {
    EncodeTime(25, 0, 0, 0);
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Invalid argument to time encode");
  }
}

TEST(RuntimeDateTime, TimeIsTheFractionOfTheDayToTheMillisecond) {
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  Word h = 0, m = 0, s = 0, ms = 0;
  DecodeTime(EncodeDate(2016, 8, 22) + EncodeTime(13, 5, 9, 250), h, m, s, ms);
  EXPECT_EQ(h, 13);
  EXPECT_EQ(m, 5);
  EXPECT_EQ(s, 9);
  EXPECT_EQ(ms, 250);
  // Negative values keep the time of day in the magnitude of the fraction.
  DecodeTime(-1.25, h, m, s, ms);
  EXPECT_EQ(h, 6);
  Word y = 0, mo = 0, d = 0;
  DecodeDate(-1.25, y, mo, d);
  EXPECT_EQ(d, 29);
  DecodeTime(0.99999999999, h, m, s, ms);
  EXPECT_EQ(h * 10000000 + m * 100000 + s * 1000 + ms, 23 * 10000000 + 59 * 100000 + 59 * 1000 + 999);
}

TEST(RuntimeDateTime, FormatDateTimeFields) {
  const TDateTime t = EncodeDate(2016, 8, 2) + EncodeTime(13, 5, 9, 7);
  struct Case {
    const char* fmt;
    const char* expected;
  };
  const Case cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "2016-08-02 13:05:09"},
      {"yyyy-mm-dd hh:nn:ss", "2016-08-02 13:05:09"},
      {"d.m.yy", "2.8.16"},
      {"ddd, d mmm yyyy", "Tue, 2 Aug 2016"},
      {"dddd mmmm", "Tuesday August"},
      {"h:nn am/pm", "1:05 pm"},
      {"hh AM/PM", "01 PM"},
      {"h a/p", "1 p"},
      {"s.z s.zzz", "9.7 9.007"},
      {"'at' hh\"h\"nn", "at 13h05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fmt);
    EXPECT_EQ(FormatDateTime(c.fmt, t), c.expected);
  }
  EXPECT_EQ(FormatDateTime("h am/pm", EncodeTime(0, 30, 0, 0)), "12 am");
}

TEST_F(FixedClock, NowDateAndCurrentYearFollowTheInjectedClock) {
  const TDateTime t = EncodeDate(2016, 8, 22) + EncodeTime(13, 5, 9, 0);
  SetClockTo(t);
  EXPECT_EQ(Now(), t);
  EXPECT_EQ(Date(), EncodeDate(2016, 8, 22));
  EXPECT_EQ(CurrentYear(), 2016);
  EXPECT_EQ(DayOfWeek(t), 2);  // a Monday
}

TEST(RuntimeDateTime, SystemClockGivesAPlausibleLocalTime) {
  const TDateTime t = Now();
  EXPECT_GT(t, EncodeDate(2020, 1, 1));
  EXPECT_LT(t, EncodeDate(2200, 1, 1));
  EXPECT_EQ(TwoDigitYearCenturyWindow(), 50);
}

}  // namespace
