#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/runtime/datetime.h"
#include "suite/foundation/KRD_math1.h"

namespace {

class DateParse : public ::testing::Test {
protected:
  void SetUp() override {
    const TDateTime now = EncodeDate(2016, 8, 22) + EncodeTime(10, 0, 0, 0);
    detail::SetClock([now] { return now; });
  }
  void TearDown() override {
    detail::SetClock({});
    SetTwoDigitYearCenturyWindow(50);
  }
};

struct Case {
  const char* text;
  const char* format;
  TLanguage language;
  TDateTime expected;  // when err is 0
  int err;
};

TEST_F(DateParse, ReadsDatesAndTimesByFormat) {
  const TDateTime aug22 = EncodeDate(2016, 8, 22);
  const Case cases[] = {
      {"2016-08-22 13:05:09", "yyyy-MM-dd HH:mm:ss", lgEnglish, aug22 + EncodeTime(13, 5, 9, 0), 0},
      {"2016-08-22 13:05:09", "yyyy-MM-dd HH:mm:ss", lgGerman, aug22 + EncodeTime(13, 5, 9, 0), 0},
      {"22.08.2016", "dd.MM.yyyy", lgGerman, aug22, 0},
      {"22.08.2016 trailing", "dd.MM.yyyy", lgGerman, aug22, 0},
      {"5/3/2014", "d/M/yyyy", lgEnglish, EncodeDate(2014, 3, 5), 0},
      {"05 PM", "hh tt", lgEnglish, EncodeTime(17, 0, 0, 0), 0},
      {"12 am", "hh tt", lgEnglish, 0, 0},
      {"12 pm", "hh tt", lgEnglish, EncodeTime(12, 0, 0, 0), 0},
      {"9p", "ht", lgEnglish, EncodeTime(21, 0, 0, 0), 0},
      {"13h", "HH'h'", lgEnglish, EncodeTime(13, 0, 0, 0), 0},
      {"it's 5", "'it''s' H", lgEnglish, EncodeTime(5, 0, 0, 0), 0},
      {"16", "yy", lgEnglish, 0, -4},  // a year alone is no date
      {"01.01.16", "dd.MM.yy", lgEnglish, EncodeDate(2016, 1, 1), 0},
      // Window 50 in 2016: two-digit years stand for 1966..2065.
      {"01.01.65", "dd.MM.yy", lgEnglish, EncodeDate(2065, 1, 1), 0},
      {"01.01.66", "dd.MM.yy", lgEnglish, EncodeDate(1966, 1, 1), 0},
      {" 7:30", "HH:mm", lgEnglish, EncodeTime(7, 30, 0, 0), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.format);
    int err = 99;
    const TDateTime t = ParseDateTimeByFormat(c.text, c.format, c.language, err);
    EXPECT_EQ(err, c.err);
    EXPECT_NEAR(t, c.expected, 1e-9);
  }
  // Window 0: the current century.
  SetTwoDigitYearCenturyWindow(0);
  int err = 99;
  EXPECT_EQ(ParseDateTimeByFormat("01.01.99", "dd.MM.yy", lgEnglish, err), EncodeDate(2099, 1, 1));
}

TEST_F(DateParse, MonthAndWeekdayNamesOfTheFourLanguages) {
  const Case cases[] = {
      {"Montag, 3. M\u00e4rz 2014", "dddd, d. MMMM yyyy", lgGerman, EncodeDate(2014, 3, 3), 0},
      {"Montag, 3. M\u00e4rz 2014", "dddd, d. MMMM yyyy", lgEnglish, 0, -3},
      {"Mo 3 M\u00e4r 2014", "ddd d MMM yyyy", lgGerman, EncodeDate(2014, 3, 3), 0},
      {"monday 3 MARCH 2014", "dddd d MMMM yyyy", lgEnglish, EncodeDate(2014, 3, 3), 0},
      {"Wed 1 Jan 2014", "ddd d MMM yyyy", lgEnglish, EncodeDate(2014, 1, 1), 0},
      {"1 J\u00e4nner 2014", "d MMMM yyyy", lgGerman, EncodeDate(2014, 1, 1), 0},
      {"1 f\u00e9vrier 2014", "d MMMM yyyy", lgFrench, EncodeDate(2014, 2, 1), 0},
      {"1 f\u00e9v 2014", "d MMM yyyy", lgFrench, EncodeDate(2014, 2, 1), 0},
      {"mercredi 1 ao\u00fbt 2018", "dddd d MMMM yyyy", lgFrench, EncodeDate(2018, 8, 1), 0},
      {"juin", "MMM", lgFrench, 0, -3},  // the four-letter short name never matches three characters
      {"2 mayo 2014", "d MMMM yyyy", lgSpanish, EncodeDate(2014, 5, 2), 0},
      {"mi\u00e9rcoles 2 Dic 2015", "dddd d MMM yyyy", lgSpanish, EncodeDate(2015, 12, 2), 0},
      {"M05 2014", "MMM yyyy", lgUnknown, 0, -4},  // no day
      {"1 M05 2014", "d MMMM yyyy", lgUnknown, EncodeDate(2014, 5, 1), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.format);
    int err = 99;
    const TDateTime t = ParseDateTimeByFormat(c.text, c.format, c.language, err);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(t, c.err == 0 ? c.expected : 0);
  }
}

// A date before 1899-12-30 is a negative day number with its time of day as the fraction's magnitude, the form in
// which the date-time text writer reads it, so that a date read and written again stays the same in every year.
TEST_F(DateParse, DatesOfEveryYearReadBackAsWritten) {
  const struct {
    const char* text;
    TDateTime value;
  } fixed[] = {
      {"1899-12-29 06:00:00", -1.25},
      {"1899-12-30 18:00:00", 0.75},
      {"1899-12-28 23:59:59", -(2 + 86399.0 / 86400)},
      {"1012-03-05 14:07:09", -(EncodeDate(1899, 12, 30) - EncodeDate(1012, 3, 5)) - EncodeTime(14, 7, 9, 0)},
  };
  for (const auto& c : fixed) {
    SCOPED_TRACE(c.text);
    int err = 99;
    EXPECT_NEAR(ParseDateTimeByFormat(c.text, "yyyy-MM-dd HH:mm:ss", lgEnglish, err), c.value, 1e-9);
    EXPECT_EQ(err, 0);
  }
  std::vector<std::string> texts = {"0001-01-01 00:00:00", "0001-01-01 23:59:59", "9999-12-31 23:59:59"};
  for (int y = 1; y <= 9999; ++y) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", y, 1 + y % 12, 1 + y % 28, y % 24, y % 60,
                  (y * 7) % 60);
    texts.emplace_back(text);
  }
  for (const std::string& text : texts) {
    int err = 99;
    const TDateTime t = ParseDateTimeByFormat(text, "yyyy-MM-dd HH:mm:ss", lgEnglish, err);
    ASSERT_EQ(err, 0) << text;
    ASSERT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", t), text);
  }
}

TEST_F(DateParse, ErrorCodesNeverRaise) {
  struct ErrCase {
    const char* text;
    const char* format;
    int err;
  };
  const ErrCase cases[] = {
      {"2016-08-22", "yyyy/MM/dd", -1}, {"x13", "HH", -3},         {"2016", "yyy", -2},
      {"1", "MMMMM", -2},               {"20x6", "yyyy", -3},      {"xx", "yy", -3},
      {"201", "yyyy", -3},              {"2016-13-01", "yyyy-MM-dd", -4}, {"2016-04-31", "yyyy-MM-dd", -4},
      {"25:00", "HH:mm", -4},           {"08-22", "MM-dd", -4},    {"2016-00-22", "yyyy-MM-dd", -4},
      {"$10", "HH", -3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.format);
    int err = 0;
    TDateTime t = 1;
    EXPECT_NO_THROW(t = ParseDateTimeByFormat(c.text, c.format, lgEnglish, err));
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(t, 0);
  }
}

}  // namespace
