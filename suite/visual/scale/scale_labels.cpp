#include "suite/visual/scale/scale_labels.h"

#include <charconv>
#include <cmath>

#include "platform/runtime/datetime.h"

namespace detail {

namespace {

std::string ToChars(double Value, std::chars_format Format, int Precision) {
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, Value, Format, Precision);
  return std::string(buf, res.ptr);
}

std::string Padded(Integer Value, std::size_t Digits) {
  std::string s = std::to_string(Value);
  if (s.size() < Digits) s.insert(0, Digits - s.size(), '0');
  return s;
}

// A whole, non-negative number that may exceed the integer types, with at least two digits.
std::string WholePadded2(double Value) {
  std::string s = ToChars(Value, std::chars_format::fixed, 0);
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  return s;
}

void AppendSeparator(std::string& S, char Separator) {
  if (Separator != 0) S += Separator;
}

std::string MonthText(double Encoded, Word Month, const TDTLabel& Format) {
  return Format.MonthName() ? FormatDateTime("mmm", Encoded) : Padded(Month, 2);
}

std::string YearText(Word Year, TYearLength Length) {
  switch (Length) {
    case ylYY:
      return Padded(Year % 100, 2);
    case ylYYYY:
      return Padded(Year, 4);
    default:
      return {};
  }
}

}  // namespace

std::string FormatScaleNumber(double Value, Integer Places) {
  if (Places >= 0) return ToChars(Value, std::chars_format::fixed, Places);
  std::string digits = ToChars(std::fabs(Value), std::chars_format::scientific, 1);
  const std::size_t e = digits.find('e');
  if (e != std::string::npos) {
    if (digits.size() - e - 2 > 2) return "********";
    digits[e] = 'E';
  }
  return (Value >= 0 ? " " : "-") + digits;
}

Integer LinearDecPlaces(Integer DecPlaces, double RangeLow, double RangeHigh) {
  if (DecPlaces != -2 && DecPlaces != -3) return DecPlaces;
  const double r = std::fabs(RangeHigh - RangeLow);
  if (r >= 1000000 || r <= 0.0001) return -1;
  if (r >= 100) return 0;
  return 2 - static_cast<Integer>(std::nearbyint(std::log(r) / 2.5));
}

Integer LogDecPlaces(Integer DecPlaces, double Lo, double Hi) {
  if (DecPlaces != -2) return DecPlaces;
  if (Hi - Lo >= 1000000 || Hi - Lo <= 0.0001) return -1;
  if (Lo >= 1) return 0;
  return 1 - static_cast<Integer>(std::nearbyint(std::log10(std::fabs(Lo))));
}

std::string UserTickTextItem(std::string_view Texts, Integer N) {
  if (Texts.empty()) return {};
  std::size_t start = 0;
  for (Integer i = 1; i < N; ++i) {
    const std::size_t bar = Texts.find('|', start);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  const std::size_t end = Texts.find('|', start);
  return std::string(Texts.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string ApplyInscription(const std::string& Label, std::string_view Inscript) {
  if (Label.empty()) return Label;
  const std::size_t amp = Inscript.find('&');
  if (amp == std::string_view::npos) return std::string(Inscript) + Label;
  return std::string(Inscript.substr(0, amp)) + Label + std::string(Inscript.substr(amp + 1));
}

std::string SecondsLabel(double Seconds, bool WithMilliseconds) {
  const double a = std::fabs(Seconds);
  std::string s(1, Seconds >= 0 ? ' ' : '-');
  if (WithMilliseconds) {
    // Counted in whole milliseconds so that a value a hair below a full second reads as that second.
    const double total = std::nearbyint(a * 1000);
    const double hours = std::trunc(total / 3600000);
    const double rest = total - hours * 3600000;
    const auto ms = static_cast<Integer>(rest);
    s += WholePadded2(hours) + ":" + Padded(ms / 60000, 2) + ":" + Padded(ms / 1000 % 60, 2) + "." +
         Padded(ms % 1000, 3);
    return s;
  }
  const double hours = std::trunc(a / 3600);
  const double minutes = std::trunc((a - 3600 * hours) / 60);
  const double seconds = std::trunc(a - 3600 * hours - 60 * minutes);
  s += WholePadded2(hours) + ":" + Padded(static_cast<Integer>(minutes), 2) + ":" +
       Padded(static_cast<Integer>(seconds), 2);
  return s;
}

double DayNumberForCalendar(double Value) {
  if (std::fabs(Value) < 1e-8) return 0;
  double v = std::nearbyint(Value * 86400000.0) / 86400000.0;
  if (v < 0 && v != std::floor(v)) v = 2 * std::floor(v) - v;
  return v;
}

std::string DateLabel(double Value, const TDTLabel& Format) {
  const double enc = DayNumberForCalendar(Value);
  Word y = 0, m = 0, d = 0;
  DecodeDate(enc, y, m, d);
  const std::string day = Padded(d, 2);
  const std::string month = MonthText(enc, m, Format);
  const std::string year = YearText(y, Format.YearLength());
  const char ds = Format.DateSeparator();
  std::string s;
  auto add = [&](const std::string& Piece, bool Last) {
    s += Piece;
    if (!Last) AppendSeparator(s, ds);
  };
  const bool withYear = !year.empty();
  switch (Format.DateOrder()) {
    case doMMDDYY:
      add(month, false);
      add(day, !withYear);
      if (withYear) add(year, true);
      break;
    case doDDMMYY:
      add(day, false);
      add(month, !withYear);
      if (withYear) add(year, true);
      break;
    default:
      if (withYear) add(year, false);
      add(month, false);
      add(day, true);
      break;
  }
  return s;
}

std::string MonthYearLabel(double Value, const TDTLabel& Format) {
  const double enc = DayNumberForCalendar(Value);
  Word y = 0, m = 0, d = 0;
  DecodeDate(enc, y, m, d);
  const std::string month = MonthText(enc, m, Format);
  const std::string year = YearText(y, Format.YearLength());
  if (year.empty()) return month;
  std::string s = Format.DateOrder() == doYYMMDD ? year : month;
  AppendSeparator(s, Format.DateSeparator());
  s += Format.DateOrder() == doYYMMDD ? month : year;
  return s;
}

std::string YearLabel(double Value, const TDTLabel& Format) {
  Word y = 0, m = 0, d = 0;
  DecodeDate(DayNumberForCalendar(Value), y, m, d);
  switch (Format.YearLength()) {
    case ylYY:
      return Padded(y % 100, 2);
    case ylYYYY:
      return std::to_string(y);
    default:
      return {};
  }
}

std::string TimeOfDayLabel(double Value, Integer Mode, const TDTLabel& Format) {
  Word h = 0, n = 0, sec = 0, ms = 0;
  DecodeTime(DayNumberForCalendar(Value), h, n, sec, ms);
  const char sep = Format.TimeSeparator();
  std::string s;
  switch (Format.TimeFormat()) {
    case tfHHMMSS:
      s = Padded(h, 2);
      AppendSeparator(s, sep);
      s += Padded(n, 2);
      if (Mode >= 3) {
        AppendSeparator(s, sep);
        s += Padded(sec, 2);
      }
      if (Mode >= 4) s += "." + Padded(ms, 3);
      return s;
    case tfHHhMM:
      s = std::to_string(h) + "h";
      if (Mode >= 2) s += Padded(n, 2);
      if (Mode >= 3) {
        AppendSeparator(s, sep);
        s += Padded(sec, 2);
      }
      if (Mode >= 4) s += "." + Padded(ms, 3);
      return s;
    default: {
      const Integer h12 = h % 12 == 0 ? 12 : h % 12;
      s = std::to_string(h12);
      if (Mode >= 2) {
        AppendSeparator(s, sep);
        s += Padded(n, 2);
      }
      if (Mode >= 3) s += "." + Padded(sec, 2);
      if (Mode >= 4) s += "." + Padded(ms, 3);
      s += h < 12 ? "am" : "pm";
      return s;
    }
  }
}

}  // namespace detail
