#pragma once
// Reading a date and time out of text by a format pattern, with month and weekday names of four languages.

#include <string_view>

#include "platform/runtime/types.h"
#include "suite/foundation/krdbase/enums.h"

// Reads Text from the front by the tokens of Format:
//   yyyy four-digit year, yy two-digit year (by the runtime's two-digit-year window and the current year),
//   MMMM / MMM long / short month name of Language (ASCII case folded), MM two-digit month, M month,
//   dddd / ddd long / short weekday name (read over and not used), dd / d day, HH / H hour, hh / h hour of a
//   12-hour clock, mm / m minute, ss / s second, tt "am" or "pm", t "a" or "p";
//   'text' a literal ('' inside it is one quote), and any other run of characters a literal; literals must match
//   exactly. Two-letter fields take exactly two characters, which may hold blanks and a sign in front of the
//   digits; one-letter fields take a signed decimal number of any length.
// Characters left in Text are ignored. ErrCode is 0 on success, and otherwise the result is 0 and ErrCode says why:
// -1 a literal of Format does not stand at the start of the text, -2 a format token not listed above, -3 a number
// or name that cannot be read, -4 fields that make no valid date or time (hour 25, 31 April; also a month or day
// without a year, since a date needs all three). With year, month and day all 0 the result is the time alone.
TDateTime ParseDateTimeByFormat(std::string_view Text, std::string_view Format, TLanguage Language, int& ErrCode);

namespace detail {
// The name tables (UTF-8), by language: 12 long and 12 short month names, 7 long and 7 short weekday names (Monday
// first).
struct TDateNames {
  std::string_view LongMonths[12];
  std::string_view ShortMonths[12];
  std::string_view LongDays[7];
  std::string_view ShortDays[7];
};
const TDateNames& DateNames(TLanguage Language);
}  // namespace detail
