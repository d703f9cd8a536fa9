#pragma once
// The runtime's date-time value: days since 1899-12-30 00:00 (a negative day number counts back from it), the
// time of day as the fraction (taken as its magnitude for negative values, so -1.25 is 1899-12-29 06:00).
// Calendar: the proleptic Gregorian calendar, years 1 to 9999.

#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/types.h"

// Day number of a date; raises EConvertError "Invalid argument to date encode" for a month outside 1..12, a day
// outside the month or a year outside 1..9999.
TDateTime EncodeDate(Word Y, Word M, Word D);
bool TryEncodeDate(Word Y, Word M, Word D, TDateTime& Date);
// Fraction of a day; raises EConvertError "Invalid argument to time encode" unless Hour < 24, Min < 60, Sec < 60
// and MSec < 1000.
TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time);
// The calendar date of a value (its whole days); all 0 for a value outside the years 1..9999 or not finite.
void DecodeDate(TDateTime DateTime, Word& Year, Word& Month, Word& Day);
// The time of day of a value, to the nearest millisecond (a value that rounds up to midnight gives 23:59:59.999).
void DecodeTime(TDateTime DateTime, Word& Hour, Word& Min, Word& Sec, Word& MSec);
bool IsLeapYear(Word Year);
// Days of the month (28..31); 0 for a month outside 1..12.
Word DaysInMonth(Word Year, Word Month);
// 1 = Sunday .. 7 = Saturday.
Word DayOfWeek(TDateTime DateTime);

// The current local date and time, and the current date (whole days), as the clock gives them.
TDateTime Now();
TDateTime Date();
// The year of Date().
Word CurrentYear();

// The two-digit-year window of the format settings (50 unless changed): a two-digit year is read as the year
// nearest after CurrentYear() - Window that ends in those digits; 0 takes the current century.
Word TwoDigitYearCenturyWindow();
void SetTwoDigitYearCenturyWindow(Word Window);

// Date and time text by a pattern. Letters are read without regard to case:
//   y, yy: two-digit year; yyy, yyyy: four-digit year;
//   m, mm: month (minutes right after an h or hh field); mmm, mmmm: English month name, short or long;
//   d, dd: day; ddd, dddd: English weekday name, short or long;
//   h, hh: hour; n, nn: minute; s, ss: second; z: milliseconds; zz, zzz: milliseconds in three digits;
//   am/pm, a/p: the half of the day in the pattern's case, which also makes h a 12-hour value (1..12).
// Single letters give no leading zero, doubled ones two digits. Text in single or double quotes and every other
// character are copied.
std::string FormatDateTime(std::string_view Fmt, TDateTime DateTime);

namespace detail {
// Replaces the clock behind Now() and Date() (tests set a fixed time); an empty function restores the system's
// local time.
void SetClock(std::function<TDateTime()> Clock);
}  // namespace detail
