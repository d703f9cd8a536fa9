#include <cctype>
#include <string>

#include "platform/runtime/datetime.h"
#include "platform/runtime/strings.h"

namespace {

const char* const LongMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
const char* const LongDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string Number(int Value, int MinDigits) {
  std::string s = std::to_string(Value);
  if (static_cast<int>(s.size()) < MinDigits) s.insert(0, static_cast<std::size_t>(MinDigits) - s.size(), '0');
  return s;
}

bool StartsWithText(std::string_view S, std::size_t At, std::string_view Prefix) {
  return S.size() - At >= Prefix.size() && SameText(S.substr(At, Prefix.size()), Prefix);
}

// The half-of-day marker at At ("am/pm" or "a/p", any case) and its length, 0 when there is none.
std::size_t HalfDayMarker(std::string_view Fmt, std::size_t At) {
  if (StartsWithText(Fmt, At, "am/pm")) return 5;
  if (StartsWithText(Fmt, At, "a/p")) return 3;
  return 0;
}

bool HasHalfDayMarker(std::string_view Fmt) {
  char quote = 0;
  for (std::size_t i = 0; i < Fmt.size(); ++i) {
    if (quote) {
      if (Fmt[i] == quote) quote = 0;
    } else if (Fmt[i] == '\'' || Fmt[i] == '"') {
      quote = Fmt[i];
    } else if (HalfDayMarker(Fmt, i)) {
      return true;
    }
  }
  return false;
}

// The marker written in the case of its first letter in the pattern: "AM/PM" gives "PM", "am/pm" gives "pm".
std::string HalfDayText(std::string_view Marker, bool Pm) {
  std::string s = Marker.size() == 5 ? (Pm ? "pm" : "am") : (Pm ? "p" : "a");
  if (std::isupper(static_cast<unsigned char>(Marker[0]))) s = UpperCase(s);
  return s;
}

}  // namespace

std::string FormatDateTime(std::string_view Fmt, TDateTime DateTime) {
  Word year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  DecodeDate(DateTime, year, month, day);
  DecodeTime(DateTime, hour, minute, second, msec);
  const bool twelveHour = HasHalfDayMarker(Fmt);
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  std::string out;
  bool afterHour = false;
  std::size_t i = 0;
  while (i < Fmt.size()) {
    const char c = Fmt[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = Fmt.find(c, i + 1);
      const std::size_t end = close == std::string_view::npos ? Fmt.size() : close;
      out.append(Fmt.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    if (const std::size_t marker = HalfDayMarker(Fmt, i)) {
      out += HalfDayText(Fmt.substr(i, marker), hour >= 12);
      i += marker;
      continue;
    }
    const char letter = UpCase(c);
    if (std::string_view("YMDHNSZ").find(letter) == std::string_view::npos) {
      out += c;
      ++i;
      continue;
    }
    std::size_t n = 1;
    while (i + n < Fmt.size() && UpCase(Fmt[i + n]) == letter) ++n;
    i += n;
    const int w = n >= 2 ? 2 : 1;
    switch (letter) {
      case 'Y':
        out += n <= 2 ? Number(year % 100, 2) : Number(year, 4);
        break;
      case 'M':
        if (n <= 2 && afterHour)
          out += Number(minute, w);
        else if (n <= 2)
          out += Number(month, w);
        else if (month >= 1)
          out += n == 3 ? std::string(LongMonthNames[month - 1], 3) : LongMonthNames[month - 1];
        break;
      case 'D':
        if (n <= 2) {
          out += Number(day, w);
        } else if (const Word dow = DayOfWeek(DateTime)) {
          out += n == 3 ? std::string(LongDayNames[dow - 1], 3) : LongDayNames[dow - 1];
        }
        break;
      case 'H':
        out += Number(twelveHour ? hour12 : hour, w);
        break;
      case 'N':
        out += Number(minute, w);
        break;
      case 'S':
        out += Number(second, w);
        break;
      case 'Z':
        out += Number(msec, n >= 2 ? 3 : 1);
        break;
    }
    afterHour = letter == 'H';
  }
  return out;
}
