#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/datetime.h"
#include "suite/visual/KRD_Scale.h"

namespace {

using namespace detail;

TEST(ScaleLabels, NumberFormats) {
  struct Case {
    double value;
    Integer places;
    const char* text;
  } cases[] = {{1500, -1, " 1.5E+03"}, {-0.00002, -1, "-2.0E-05"}, {500000, -1, " 5.0E+05"},
               {1e150, -1, "********"}, {1e-100, -1, "********"},  {12.5, 2, "12.50"},
               {-3, 0, "-3"},           {1234567, 0, "1234567"},   {0.25, 1, "0.2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatScaleNumber(c.value, c.places), c.text);
  }
}

TEST(ScaleLabels, AutomaticDecimalPlaces) {
  struct Case {
    Integer dec;
    double lo, hi;
    Integer places;
  };
  const Case linear[] = {{-2, 0, 1, 2},    {-2, 0, 10, 1},        {-2, 0, 50, 0},       {-2, 0, 0.01, 4},
                         {-2, 0, 100, 0},  {-2, 0, 2000000, -1},  {-2, 1, 1.00001, -1}, {-3, -1, 1, 2},
                         {-2, 100, 0, 0},  {5, 0, 1, 5},          {-1, 0, 1, -1}};
  for (const Case& c : linear) {
    SCOPED_TRACE(testing::Message() << "linear " << c.dec << " " << c.lo << ".." << c.hi);
    EXPECT_EQ(LinearDecPlaces(c.dec, c.lo, c.hi), c.places);
  }
  const Case log[] = {{-2, 0.01, 100, 3}, {-2, 1, 1000, 0},        {-2, 0.5, 20, 1},  {-2, 1, 1.00001, -1},
                      {-2, 1, 2e6, -1},   {-3, 0.01, 100, -3},     {4, 0.01, 100, 4}};
  for (const Case& c : log) {
    SCOPED_TRACE(testing::Message() << "log " << c.dec << " " << c.lo << ".." << c.hi);
    EXPECT_EQ(LogDecPlaces(c.dec, c.lo, c.hi), c.places);
  }
}

TEST(ScaleLabels, UserTickTextsRepeatTheLastText) {
  EXPECT_EQ(UserTickTextItem("a|b|c", 1), "a");
  EXPECT_EQ(UserTickTextItem("a|b|c", 3), "c");
  EXPECT_EQ(UserTickTextItem("a|b|c", 5), "c");
  EXPECT_EQ(UserTickTextItem("a|b|", 3), "");
  EXPECT_EQ(UserTickTextItem("a|b|", 9), "");
  EXPECT_EQ(UserTickTextItem("", 1), "");
}

TEST(ScaleLabels, InscriptionWrapsNonEmptyLabels) {
  EXPECT_EQ(ApplyInscription("12", "ca. & mm"), "ca. 12 mm");
  EXPECT_EQ(ApplyInscription("12", "$"), "$12");
  EXPECT_EQ(ApplyInscription("12", "&%&"), "12%&");
  EXPECT_EQ(ApplyInscription("", "$"), "");
}

TEST(ScaleLabels, SecondsLabels) {
  EXPECT_EQ(SecondsLabel(0, false), " 00:00:00");
  EXPECT_EQ(SecondsLabel(2400, false), " 00:40:00");
  EXPECT_EQ(SecondsLabel(-30, false), "-00:00:30");
  EXPECT_EQ(SecondsLabel(400000, false), " 111:06:40");
  EXPECT_EQ(SecondsLabel(0.1, true), " 00:00:00.100");
  // A value a rounding error below a full second reads as that second.
  EXPECT_EQ(SecondsLabel(0.9999999999, true), " 00:00:01.000");
}

TEST(ScaleLabels, NegativeDayNumbersCountTheTimeForwardFromTheirDay) {
  EXPECT_DOUBLE_EQ(DayNumberForCalendar(-0.25), -1.75);
  EXPECT_DOUBLE_EQ(DayNumberForCalendar(-3), -3);
  EXPECT_DOUBLE_EQ(DayNumberForCalendar(-3 - 1e-10), -3);
  EXPECT_DOUBLE_EQ(DayNumberForCalendar(1e-9), 0);
  TDTLabel f;
  f.SetTimeSeparator(':');
  EXPECT_EQ(TimeOfDayLabel(-0.25, 1, f), "18:00");
}

TEST(ScaleLabels, DateTextsFollowOrderSeparatorMonthFormAndYearLength) {
  const double day = EncodeDate(2024, 3, 7);
  struct Case {
    TDateOrder order;
    TYearLength year;
    bool monthName;
    const char* date;
    const char* monthYear;
  } cases[] = {
      {doDDMMYY, ylYYYY, true, "07-Mar-2024", "Mar-2024"}, {doMMDDYY, ylYY, false, "03-07-24", "03-24"},
      {doYYMMDD, ylYYYY, false, "2024-03-07", "2024-03"},  {doDDMMYY, ylNone, true, "07-Mar", "Mar"},
      {doYYMMDD, ylNone, false, "03-07", "03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    TDTLabel f;
    f.SetDateSeparator('-');
    f.SetDateOrder(c.order);
    f.SetYearLength(c.year);
    f.SetMonthName(c.monthName);
    EXPECT_EQ(DateLabel(day, f), c.date);
    EXPECT_EQ(MonthYearLabel(day, f), c.monthYear);
  }
  TDTLabel f;
  f.SetYearLength(ylYYYY);
  EXPECT_EQ(YearLabel(EncodeDate(50, 1, 1), f), "50");
  f.SetYearLength(ylYY);
  EXPECT_EQ(YearLabel(EncodeDate(1950, 1, 1), f), "50");
}

TEST(ScaleLabels, TimeOfDayPatterns) {
  const double afternoon = 45000 + (14 * 3600 + 5 * 60 + 30 + 0.125) / 86400.0;
  struct Case {
    TTimeFormat format;
    Integer mode;
    const char* text;
  } cases[] = {
      {tfHHMMSS, 1, "14:05"},        {tfHHMMSS, 3, "14:05:30"},      {tfHHMMSS, 4, "14:05:30.125"},
      {tfHHhMM, 1, "14h"},           {tfHHhMM, 2, "14h05"},          {tfHHhMM, 3, "14h05:30"},
      {tfAMPM, 1, "2pm"},            {tfAMPM, 2, "2:05pm"},          {tfAMPM, 3, "2:05.30pm"},
      {tfAMPM, 4, "2:05.30.125pm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TDTLabel f;
    f.SetTimeSeparator(':');
    f.SetTimeFormat(c.format);
    EXPECT_EQ(TimeOfDayLabel(afternoon, c.mode, f), c.text);
  }
  TDTLabel f;
  f.SetTimeFormat(tfAMPM);
  EXPECT_EQ(TimeOfDayLabel(45000, 1, f), "12am");
}

}  // namespace
