#include "platform/runtime/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/runtime/exceptions.h"

namespace {

constexpr Int64 MSecsPerDay = 86400000;

// Days from 1970-01-01 to a proleptic Gregorian date (valid for every year of the range).
Int64 DaysFromCivil(Int64 y, unsigned m, unsigned d) {
  y -= m <= 2;
  const Int64 era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<Int64>(doe) - 719468;
}

void CivilFromDays(Int64 z, Int64& y, unsigned& m, unsigned& d) {
  z += 719468;
  const Int64 era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<Int64>(yoe) + era * 400 + (m <= 2);
}

const Int64 DayZero = DaysFromCivil(1899, 12, 30);
const Int64 FirstDay = DaysFromCivil(1, 1, 1) - DayZero;
const Int64 LastDay = DaysFromCivil(9999, 12, 31) - DayZero;

TDateTime SystemNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  TDateTime date = 0, time = 0;
  TryEncodeDate(static_cast<Word>(tm.tm_year + 1900), static_cast<Word>(tm.tm_mon + 1),
                static_cast<Word>(tm.tm_mday), date);
  TryEncodeTime(static_cast<Word>(tm.tm_hour), static_cast<Word>(tm.tm_min), static_cast<Word>(std::min(tm.tm_sec, 59)),
                static_cast<Word>(ms < 0 ? 0 : ms), time);
  return date + time;
}

std::function<TDateTime()>& Clock() {
  static std::function<TDateTime()> clock;
  return clock;
}

Word& Window() {
  static Word window = 50;
  return window;
}

// The whole days of a value, or false when it lies outside the calendar.
bool WholeDays(TDateTime DateTime, Int64& Days) {
  if (!std::isfinite(DateTime) || DateTime < static_cast<double>(FirstDay) - 1 ||
      DateTime > static_cast<double>(LastDay) + 1)
    return false;
  Days = static_cast<Int64>(std::trunc(DateTime));
  return Days >= FirstDay && Days <= LastDay;
}

}  // namespace

bool IsLeapYear(Word Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

Word DaysInMonth(Word Year, Word Month) {
  static const Word days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) return 0;
  return Month == 2 && IsLeapYear(Year) ? 29 : days[Month - 1];
}

bool TryEncodeDate(Word Y, Word M, Word D, TDateTime& Date) {
  if (Y < 1 || Y > 9999 || M < 1 || M > 12 || D < 1 || D > DaysInMonth(Y, M)) return false;
  Date = static_cast<double>(DaysFromCivil(Y, M, D) - DayZero);
  return true;
}

TDateTime EncodeDate(Word Y, Word M, Word D) {
  TDateTime r = 0;
  if (!TryEncodeDate(Y, M, D, r)) throw EConvertError("Invalid argument to date encode");
  return r;
}

bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time) {
  if (Hour >= 24 || Min >= 60 || Sec >= 60 || MSec >= 1000) return false;
  Time = static_cast<double>(((Hour * 60 + Min) * 60 + Sec) * 1000 + MSec) / static_cast<double>(MSecsPerDay);
  return true;
}

TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec) {
  TDateTime r = 0;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, r)) throw EConvertError("Invalid argument to time encode");
  return r;
}

void DecodeDate(TDateTime DateTime, Word& Year, Word& Month, Word& Day) {
  Int64 days = 0;
  Year = Month = Day = 0;
  if (!WholeDays(DateTime, days)) return;
  Int64 y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days + DayZero, y, m, d);
  Year = static_cast<Word>(y);
  Month = static_cast<Word>(m);
  Day = static_cast<Word>(d);
}

void DecodeTime(TDateTime DateTime, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  Hour = Min = Sec = MSec = 0;
  if (!std::isfinite(DateTime)) return;
  const double frac = std::fabs(DateTime - std::trunc(DateTime));
  Int64 ms = static_cast<Int64>(std::floor(frac * static_cast<double>(MSecsPerDay) + 0.5));
  if (ms >= MSecsPerDay) ms = MSecsPerDay - 1;
  MSec = static_cast<Word>(ms % 1000);
  Sec = static_cast<Word>(ms / 1000 % 60);
  Min = static_cast<Word>(ms / 60000 % 60);
  Hour = static_cast<Word>(ms / 3600000);
}

Word DayOfWeek(TDateTime DateTime) {
  Int64 days = 0;
  if (!WholeDays(DateTime, days)) return 0;
  // Day 0 (1899-12-30) was a Saturday.
  return static_cast<Word>(((days + 6) % 7 + 7) % 7 + 1);
}

TDateTime Now() { return Clock() ? Clock()() : SystemNow(); }

TDateTime Date() { return std::trunc(Now()); }

Word CurrentYear() {
  Word y = 0, m = 0, d = 0;
  DecodeDate(Date(), y, m, d);
  return y;
}

Word TwoDigitYearCenturyWindow() { return Window(); }

void SetTwoDigitYearCenturyWindow(Word W) { Window() = W; }

void detail::SetClock(std::function<TDateTime()> C) { Clock() = std::move(C); }
