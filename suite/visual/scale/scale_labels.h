#pragma once
// The texts of axis-scale labels: number formats, automatic decimal places, user tick texts, the inscription,
// and the time and date texts of time (seconds) and date/time (day number) scales.

#include <string>
#include <string_view>

#include "platform/runtime/types.h"
#include "suite/foundation/krdbase/dtlabel.h"

namespace detail {

// Places -1: sign position (blank or minus), two significant digits and a two-digit exponent, " 1.5E+03";
// eight asterisks when the exponent needs three digits. Places >= 0: fixed point with that many decimals.
std::string FormatScaleNumber(double Value, Integer Places);

// The places a linear scale uses for DecPlaces over the range RangeLow..RangeHigh (-2 and -3 are automatic).
Integer LinearDecPlaces(Integer DecPlaces, double RangeLow, double RangeHigh);
// The same for a logarithmic scale with Lo <= Hi (only -2 is automatic).
Integer LogDecPlaces(Integer DecPlaces, double Lo, double Hi);

// Text N (1-based) of the "|"-separated list; the last text for N beyond the list; empty for an empty list.
std::string UserTickTextItem(std::string_view Texts, Integer N);
// A non-empty label wrapped by the inscription ("&" marks the label's place; without it the inscription goes in
// front). Empty labels stay empty.
std::string ApplyInscription(const std::string& Label, std::string_view Inscript);

// A time scale's label of Seconds: sign character, hours, minutes and seconds of at least two digits each,
// and with WithMilliseconds "." and three digits of milliseconds.
std::string SecondsLabel(double Seconds, bool WithMilliseconds);

// A day number in the calendar's encoding: values within 1e-8 of zero count as 0, other negative values that
// are not whole have their fraction counted forward from the day Floor(v); the result is rounded to the
// nearest millisecond.
double DayNumberForCalendar(double Value);
// The date of a day number by the format: day, month (name or two digits), year (by YearLength), in the
// format's order, joined by its DateSeparator.
std::string DateLabel(double Value, const TDTLabel& Format);
// Month and year of a day number, in the format's order.
std::string MonthYearLabel(double Value, const TDTLabel& Format);
// The year of a day number by YearLength.
std::string YearLabel(double Value, const TDTLabel& Format);
// The time of day of a day number; Mode 1 hours, 2 minutes, 3 seconds, 4 milliseconds.
std::string TimeOfDayLabel(double Value, Integer Mode, const TDTLabel& Format);

}  // namespace detail
