// Date/time scales: values are day numbers (0 = 30 December 1899, the fraction the time of day). The span that
// falls on one tick chooses time-of-day, day, month or year ticks.

#include <cmath>

#include "platform/runtime/datetime.h"
#include "suite/visual/scale/scale_labels.h"
#include "suite/visual/scale/scale_ticks.h"

namespace detail {

namespace {

using Strings = std::vector<std::string>;

constexpr double FirstValidDay = -693593;  // 1 January of year 1
constexpr double LastValidDay = 3000000;
constexpr double Tolerance = 1e-8;

struct TStepRow {
  Integer Steps[6];
  Integer Minors[6];
};

constexpr TStepRow HourRow = {{1, 2, 3, 6, 8, 12}, {1, 1, 1, 2, 2, 3}};
constexpr TStepRow MinuteRow = {{1, 2, 5, 10, 20, 30}, {1, 1, 1, 2, 5, 10}};
constexpr TStepRow HundredthRow = {{1, 2, 5, 10, 20, 50}, {1, 1, 1, 5, 10, 10}};
constexpr Integer DaySteps[6] = {1, 2, 3, 7, 14, 28};
constexpr Integer MonthSteps[6] = {1, 2, 3, 4, 6, 12};

// The position (0-based) of the largest of the first Count steps not above Limit; 0 when none is.
Integer LargestStepNotAbove(const Integer* Steps, Integer Count, double Limit) {
  for (Integer k = Count - 1; k >= 0; --k)
    if (Steps[k] <= Limit) return k;
  return 0;
}

void YearMonthOf(double Value, Word& Year, Word& Month) {
  Word day = 0;
  DecodeDate(DayNumberForCalendar(Value), Year, Month, day);
}

Integer NonNegativeMod(Int64 A, Integer B) {
  const auto r = static_cast<Integer>(A % B);
  return r < 0 ? r + B : r;
}

}  // namespace

void TScaleTickBuilder::DateTimeScale() {
  const double low = FSettings.RangeLow;
  const double high = FSettings.RangeHigh;
  if (!(low <= high && low >= FirstValidDay && high <= LastValidDay)) {
    FList.Message = Horizontal() ? Strings{"invalid DateTime scale"} : Strings{"invalid", "DateTime", "scale"};
    FList.MessagePos = FTransform.ToPixel((low + high) / 2);
    return;
  }
  FList.EventAfterLabel = true;
  FList.DateLabels = true;
  // Without a number of ticks the whole range is the span of one tick.
  const Integer n = FSettings.MinTicks == 0 ? 1 : FSettings.MinTicks;
  const double r = (high - low) / n;
  if (r <= (Horizontal() ? 1.1574e-5 : 1.1574074074074074e-7)) {
    FList.Message = Horizontal() ? Strings{"DateTime range is below 1 second"}
                                 : Strings{"DateTime", "range is", "below 1", "second"};
    FList.MessagePos = FTransform.ToPixel((low + high) / 2);
    return;
  }
  if (!Horizontal() && r <= 1.1574074074074073e-5)
    TimeOfDayTicks(4, r);
  else if (r <= (Horizontal() ? 0.00069444 : 0.0006944444444444445))
    TimeOfDayTicks(3, r);
  else if (r <= 0.041667)
    TimeOfDayTicks(2, r);
  else if (r <= 1)
    TimeOfDayTicks(1, r);
  else if (r <= 30)
    DayTicks(r);
  else if (r <= 366)
    MonthTicks();
  else
    YearTicks();
}

void TScaleTickBuilder::TimeOfDayTicks(Integer Mode, double Days) {
  const TStepRow& row = Mode == 1 ? HourRow : Mode == 4 ? HundredthRow : MinuteRow;
  const double units = Mode == 1 ? 24 : Mode == 2 ? 1440 : Mode == 3 ? 86400 : 8640000;
  const Integer k = LargestStepNotAbove(row.Steps, 6, Days * units);
  const double step = row.Steps[k] / units;
  const double minor = row.Minors[k] / units;
  const double low = FSettings.RangeLow;
  const double high = FSettings.RangeHigh;
  const bool shortTicks = FSettings.ShortTicks;

  const double midnight = std::floor(low);
  const double fraction = (low - midnight) * units;
  // The first multiple of the step at or after RangeLow, counted from its midnight (a step a rounding error
  // below RangeLow still counts).
  double first = midnight + std::ceil(fraction / row.Steps[k] - 1e-9) * row.Steps[k] / units;
  if (shortTicks)
    while (first > low) first -= minor;

  FLastDateLineDay = 0;
  FDateLineDrawn = false;
  double v = first;
  for (Integer n = 0; n < MaxScaleTickLoop && v - high < Tolerance; ++n, v += shortTicks ? minor : step) {
    if (v < low) continue;
    const bool isMinor = shortTicks && std::fabs(v / step - std::nearbyint(v / step)) > 0.1;
    TScaleTick& t = Add(v, isMinor ? tkShort : tkLong, true);
    if (!isMinor) {
      SetLabel(t, TimeOfDayLabel(v, Mode, FDateFormat), v);
      DateLine(t);
    }
  }
}

void TScaleTickBuilder::DateLine(TScaleTick& Tick) {
  Word year = 0, month = 0, day = 0;
  DecodeDate(DayNumberForCalendar(Tick.Value), year, month, day);
  bool draw = false;
  switch (FDateFormat.DateForTime()) {
    case dtOnePedOdari:
      draw = !FDateLineDrawn;
      break;
    case dtOnePerDay:
      draw = !FDateLineDrawn || day != FLastDateLineDay;
      break;
    case dtAllTicks:
      draw = true;
      break;
    default:
      break;
  }
  if (!draw) return;
  FDateLineDrawn = true;
  FLastDateLineDay = day;
  Tick.HasDateLine = true;
  Tick.DateLine = DateLabel(Tick.Value, FDateFormat);
}

void TScaleTickBuilder::DayTicks(double Days) {
  const Integer step = DaySteps[LargestStepNotAbove(DaySteps, 6, Days)];
  const double low = FSettings.RangeLow;
  const double high = FSettings.RangeHigh;
  Word year = 0, month = 0;
  YearMonthOf(low, year, month);
  const double jan1 = EncodeDate(year, 1, 1);
  const double first = jan1 + static_cast<double>(static_cast<Int64>(std::trunc(low - jan1)) / step * step);
  const Integer reference = NonNegativeMod(static_cast<Int64>(std::nearbyint(first)), step);
  const double minor = step <= 7 ? 1 : 7;
  const bool shortTicks = FSettings.ShortTicks;
  double v = first;
  for (Integer n = 0; n < MaxScaleTickLoop && v - high < Tolerance; ++n, v += shortTicks ? minor : step) {
    if (v < low) continue;
    const bool isMinor =
        shortTicks && NonNegativeMod(static_cast<Int64>(std::nearbyint(v)), step) != reference;
    TScaleTick& t = Add(v, isMinor ? tkShort : tkLong, true);
    if (!isMinor) SetLabel(t, DateLabel(v, FDateFormat), v);
  }
}

void TScaleTickBuilder::MonthTicks() {
  const double low = FSettings.RangeLow;
  const double high = FSettings.RangeHigh;
  const Integer n = FSettings.MinTicks == 0 ? 1 : FSettings.MinTicks;
  const Integer step = MonthSteps[LargestStepNotAbove(MonthSteps, 5, (high - low) / 30.4375 / n)];
  const bool shortTicks = FSettings.ShortTicks;
  Word year = 0, month = 0;
  YearMonthOf(low, year, month);
  Integer y = year, m = month;
  auto advance = [&](Integer Months) {
    m += Months;
    while (m > 12) {
      m -= 12;
      ++y;
    }
  };
  if (step > 1 && !shortTicks) {
    do advance(1);
    while (m % step != 1);
  }
  for (Integer count = 0; count < MaxScaleTickLoop && y <= 9999; ++count, advance(shortTicks ? 1 : step)) {
    const double v = EncodeDate(static_cast<Word>(y), static_cast<Word>(m), 1);
    if (v - high >= Tolerance) break;
    if (v < low) continue;
    const bool isMinor = shortTicks && step != 1 && m % step != 1;
    TScaleTick& t = Add(v, isMinor ? tkShort : tkLong, true);
    if (!isMinor) SetLabel(t, MonthYearLabel(v, FDateFormat), v);
  }
}

void TScaleTickBuilder::YearTicks() {
  const double low = FSettings.RangeLow;
  const double high = FSettings.RangeHigh;
  const Integer n = FSettings.MinTicks == 0 ? 1 : FSettings.MinTicks;
  const double a = std::fmax((high - low) / 365.25 / n, 1);
  const double l = std::log10(a);
  const double mantissa = std::pow(10.0, l - std::trunc(l));
  const Integer g = mantissa < 2 ? 1 : mantissa < 5 ? 2 : 5;
  const auto step = static_cast<Integer>(std::nearbyint(std::trunc(std::pow(10.0, std::trunc(l))) * g));
  const bool shortTicks = FSettings.ShortTicks;
  Integer minor = step;
  if (shortTicks) {
    if (step == 1)
      minor = 1;
    else
      minor = static_cast<Integer>(std::nearbyint(g == 5 ? step / 5.0 : step / 2.0));
  }
  Word year = 0, month = 0;
  YearMonthOf(low, year, month);
  Integer f = ((year - 1) / minor + 1) * minor;
  if (f == year && low > EncodeDate(year, 1, 1)) f += minor;

  for (Integer count = 0; count < MaxScaleTickLoop; ++count, f += minor) {
    // The calendar ends with 9999: a last tick on its final day when that lies in the range.
    const bool last = f > 9999;
    const double v = last ? EncodeDate(9999, 12, 31) : EncodeDate(static_cast<Word>(f), 1, 1);
    if (v - high >= Tolerance) break;
    const Integer tickYear = last ? 9999 : f;
    const bool isMinor = shortTicks && tickYear % step != 0;
    TScaleTick& t = Add(v, isMinor ? tkShort : tkLong, true);
    if (!isMinor) SetLabel(t, YearLabel(v, FDateFormat), v);
    if (last) break;
  }
}

}  // namespace detail
