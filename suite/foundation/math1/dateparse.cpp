#include "suite/foundation/math1/dateparse.h"

#include <string>

#include "platform/runtime/datetime.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/math1/numconv.h"

namespace detail {

const TDateNames& DateNames(TLanguage Language) {
  static const TDateNames tables[] = {
      {{"M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
       {"M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
       {"D01", "D02", "D03", "D04", "D05", "D06", "D07"},
       {"D01", "D02", "D03", "D04", "D05", "D06", "D07"}},
      {{"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
        "November", "December"},
       {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
       {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
       {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}},
      {{"J\u00e4nner", "Februar", "M\u00e4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
        "November", "Dezember"},
       {"J\u00e4n", "Feb", "M\u00e4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
       {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
       {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}},
      {{"janvier", "f\u00e9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\u00fbt", "septembre", "octobre",
        "novembre", "d\u00e9cembre"},
       {"jan", "f\u00e9v", "mar", "avr", "mai", "juin", "jul", "ao\u00fb", "sep", "oct", "nov", "d\u00e9c"},
       {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"},
       {"lun", "mar", "mer", "jeu", "ven", "sam", "dim"}},
      {{"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
        "noviembre", "diciembre"},
       {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"},
       {"lunes", "martes", "mi\u00e9rcoles", "jueves", "viernes", "s\u00e1bado", "domingo"},
       {"lun", "mar", "mie", "jue", "vie", "sab", "dom"}},
  };
  return tables[Language <= lgSpanish ? Language : lgUnknown];
}

}  // namespace detail

namespace {

bool IsTokenLetter(char C) { return std::string_view("yMdHhmst").find(C) != std::string_view::npos; }

// The byte length of the first Count UTF-8 characters of S (all of S when it has fewer).
std::size_t Utf8Prefix(std::string_view S, int Count) {
  std::size_t i = 0;
  for (int n = 0; n < Count && i < S.size(); ++n) {
    ++i;
    while (i < S.size() && (static_cast<unsigned char>(S[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

// The runtime's integer reading of a whole field: blanks, an optional sign, then only digits (at least one).
bool FieldToInt(std::string_view S, int& Value) {
  std::size_t i = 0;
  while (i < S.size() && S[i] == ' ') ++i;
  bool negative = false;
  if (i < S.size() && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
  if (i == S.size()) return false;
  int v = 0;
  for (; i < S.size(); ++i) {
    if (S[i] < '0' || S[i] > '9') return false;
    v = v * 10 + (S[i] - '0');
  }
  Value = negative ? -v : v;
  return true;
}

// The reader of one format over the text, consuming both from the front.
class TDateReader {
public:
  TDateReader(std::string_view Text, TLanguage Language) : FText(Text), FNames(detail::DateNames(Language)) {}

  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
  bool TwelveHour = false, Pm = false;

  int Literal(std::string_view Lit) {
    if (FText.substr(0, Lit.size()) != Lit) return -1;
    FText.remove_prefix(Lit.size());
    return 0;
  }

  int Token(char Letter, std::size_t N) {
    switch (Letter) {
      case 'y':
        if (N == 4) return Fixed(4, Year);
        if (N == 2) return TwoDigitYear();
        return -2;
      case 'M':
        if (N == 4) return LongName(FNames.LongMonths, Month);
        if (N == 3) return ShortMonth();
        return Number(N, Month);
      case 'd':
        if (N == 4 || N == 3) {
          int weekday = 0;
          return LongName(N == 4 ? FNames.LongDays : FNames.ShortDays, weekday);
        }
        return Number(N, Day);
      case 'h':
        TwelveHour = true;
        [[fallthrough]];
      case 'H':
        return Number(N, Hour);
      case 'm':
        return Number(N, Minute);
      case 's':
        return Number(N, Second);
      case 't':
        if (N > 2) return -2;
        Pm = LowerCase(FText.substr(0, N)) != (N == 2 ? "am" : "a");
        FText.remove_prefix(std::min(N, FText.size()));
        return 0;
    }
    return -2;
  }

private:
  std::string_view FText;
  const detail::TDateNames& FNames;

  int Fixed(std::size_t N, int& Field) {
    if (FText.size() < N || !FieldToInt(FText.substr(0, N), Field)) return -3;
    FText.remove_prefix(N);
    return 0;
  }

  int Number(std::size_t N, int& Field) {
    if (N == 2) return Fixed(2, Field);
    if (N != 1) return -2;
    int pos = 1;
    Field = ScanDecimalInt(FText, pos);
    FText.remove_prefix(static_cast<std::size_t>(pos - 1));
    return 0;
  }

  int TwoDigitYear() {
    int yy = 0;
    if (Fixed(2, yy) != 0) return -3;
    const int window = TwoDigitYearCenturyWindow();
    const int base = CurrentYear() - window;
    Year = base / 100 * 100 + yy;
    if (window != 0 && Year < base) Year += 100;
    return 0;
  }

  // The first name (1-based index into Field) with which the text begins, ASCII case folded.
  template <std::size_t Count>
  int LongName(const std::string_view (&Names)[Count], int& Field) {
    const std::string text = LowerCase(FText);
    for (std::size_t i = 0; i < Count; ++i) {
      const std::string name = LowerCase(Names[i]);
      if (text.compare(0, name.size(), name) == 0) {
        Field = static_cast<int>(i) + 1;
        FText.remove_prefix(name.size());
        return 0;
      }
    }
    return -3;
  }

  // The short month name equal to the first three characters of the text.
  int ShortMonth() {
    const std::size_t n = Utf8Prefix(FText, 3);
    const std::string head = LowerCase(FText.substr(0, n));
    for (int i = 0; i < 12; ++i) {
      if (LowerCase(FNames.ShortMonths[i]) == head) {
        Month = i + 1;
        FText.remove_prefix(n);
        return 0;
      }
    }
    return -3;
  }
};

bool InWord(int V) { return V >= 0 && V <= 0xFFFF; }

}  // namespace

TDateTime ParseDateTimeByFormat(std::string_view Text, std::string_view Format, TLanguage Language, int& ErrCode) {
  ErrCode = 0;
  TDateReader r(Text, Language);
  std::string_view fmt = Format;
  while (!fmt.empty() && ErrCode == 0) {
    const char c = fmt[0];
    if (c == '\'') {
      std::string lit;
      std::size_t i = 1;
      while (i < fmt.size()) {
        if (fmt[i] == '\'') {
          if (i + 1 < fmt.size() && fmt[i + 1] == '\'') {
            lit += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        lit += fmt[i++];
      }
      fmt.remove_prefix(i);
      ErrCode = r.Literal(lit);
    } else if (IsTokenLetter(c)) {
      std::size_t n = 1;
      while (n < fmt.size() && fmt[n] == c) ++n;
      fmt.remove_prefix(n);
      ErrCode = r.Token(c, n);
    } else {
      std::size_t n = 1;
      while (n < fmt.size() && fmt[n] != '\'' && !IsTokenLetter(fmt[n])) ++n;
      ErrCode = r.Literal(fmt.substr(0, n));
      fmt.remove_prefix(n);
    }
  }
  if (ErrCode != 0) return 0;
  if (r.TwelveHour) {
    if (!r.Pm && r.Hour == 12) r.Hour = 0;
    if (r.Pm && r.Hour != 12) r.Hour += 12;
  }
  TDateTime date = 0, time = 0;
  const bool hasDate = r.Year != 0 || r.Month != 0 || r.Day != 0;
  const bool dateOk = !hasDate || (InWord(r.Year) && InWord(r.Month) && InWord(r.Day) &&
                                   TryEncodeDate(static_cast<Word>(r.Year), static_cast<Word>(r.Month),
                                                 static_cast<Word>(r.Day), date));
  const bool timeOk = InWord(r.Hour) && InWord(r.Minute) && InWord(r.Second) &&
                      TryEncodeTime(static_cast<Word>(r.Hour), static_cast<Word>(r.Minute),
                                    static_cast<Word>(r.Second), 0, time);
  if (!dateOk || !timeOk) {
    ErrCode = -4;
    return 0;
  }
  // A day before 1899-12-30 is negative and carries its time of day as the magnitude of the fraction.
  return date < 0 ? date - time : date + time;
}
