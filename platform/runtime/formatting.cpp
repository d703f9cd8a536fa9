#include "platform/runtime/formatting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/runtime/exceptions.h"

namespace detail {

TDecimalExpansion ExpandDecimal(double X) {
  TDecimalExpansion e{};
  e.Negative = X < 0;
  e.Exp10 = 0;
  if (X == 0) {
    std::fill(std::begin(e.Digits), std::end(e.Digits), '0');
    return e;
  }
  // "d.ddddddddddddddddde+XXX": 18 significant digits, correctly rounded from the binary value.
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(X), std::chars_format::scientific, 17);
  const char* p = buf;
  e.Digits[0] = *p;
  p += 2;
  for (int i = 1; i < 18; ++i) e.Digits[i] = *p++;
  ++p;  // 'e'
  int exp = 0;
  std::from_chars(*p == '+' ? p + 1 : p, res.ptr, exp);
  e.Exp10 = exp;
  return e;
}

int RoundDecimal(const TDecimalExpansion& E, int Count, std::string& Out) {
  Out.clear();
  if (Count < 0) return E.Exp10;
  if (Count == 0) {
    if (E.Digits[0] >= '5') Out = "1";
    return E.Exp10 + 1;
  }
  Out.assign(static_cast<std::size_t>(Count), '0');
  const int n = std::min(Count, 18);
  std::copy(E.Digits, E.Digits + n, Out.begin());
  if (Count >= 18 || E.Digits[Count] < '5') return E.Exp10;
  for (int i = Count - 1; i >= 0; --i) {
    if (Out[static_cast<std::size_t>(i)] != '9') {
      ++Out[static_cast<std::size_t>(i)];
      return E.Exp10;
    }
    Out[static_cast<std::size_t>(i)] = '0';
  }
  Out.insert(Out.begin(), '1');
  return E.Exp10 + 1;
}

double ConvertDecimalText(std::string_view Text) {
  double value = 0;
  const char* first = Text.data();
  const char* last = first + Text.size();
  const auto res = std::from_chars(first, last, value);
  if (res.ec != std::errc::result_out_of_range) return value;
  // from_chars leaves the value alone on overflow and on underflow. The decimal exponent of the first significant
  // digit tells them apart: the range ends lie far from 0 on either side.
  const bool negative = first != last && *first == '-';
  Int64 lead = 0;  // decimal exponent of the first significant digit, before the explicit exponent
  bool seenNonZero = false, afterPoint = false;
  const char* p = negative ? first + 1 : first;
  for (; p != last && *p != 'E' && *p != 'e'; ++p) {
    if (*p == '.') {
      afterPoint = true;
    } else if (seenNonZero) {
      if (!afterPoint) ++lead;
    } else if (*p != '0') {
      seenNonZero = true;
    } else if (afterPoint) {
      --lead;
    }
  }
  Int64 exp = 0;
  if (p != last) {
    ++p;
    const bool expNegative = p != last && *p == '-';
    if (p != last && (*p == '-' || *p == '+')) ++p;
    for (; p != last; ++p) exp = std::min<Int64>(exp * 10 + (*p - '0'), 1000000000);
    if (expNegative) exp = -exp;
  }
  const double magnitude = lead + exp > 0 ? HUGE_VAL : 0.0;
  return negative ? -magnitude : magnitude;
}

TDecimalExpansion LimitDigits(const TDecimalExpansion& E, int Count) {
  std::string digits;
  TDecimalExpansion r = E;
  r.Exp10 = RoundDecimal(E, Count, digits);
  digits.resize(18, '0');
  std::copy(digits.begin(), digits.begin() + 18, r.Digits);
  return r;
}

}  // namespace detail

namespace {

using detail::ExpandDecimal;
using detail::LimitDigits;
using detail::RoundDecimal;

std::string PadLeft(std::string S, int Width) {
  if (static_cast<int>(S.size()) < Width) S.insert(0, static_cast<std::size_t>(Width) - S.size(), ' ');
  return S;
}

// The digit of Digits (whose first digit stands at 10^Exp) at the decimal position P, "0" outside.
char DigitAt(const std::string& Digits, int Exp, int P) {
  const int i = Exp - P;
  return (i >= 0 && i < static_cast<int>(Digits.size())) ? Digits[static_cast<std::size_t>(i)] : '0';
}

bool AllZero(const std::string& Digits) {
  return std::all_of(Digits.begin(), Digits.end(), [](char c) { return c == '0'; });
}

// Integer digits (at least "0") and Decimals fraction digits of the rounded digit string.
void SplitFixed(const std::string& Digits, int Exp, int Decimals, std::string& IntPart, std::string& Fraction) {
  IntPart.clear();
  for (int p = Exp; p >= 0; --p) IntPart += DigitAt(Digits, Exp, p);
  if (IntPart.empty()) IntPart = "0";
  Fraction.clear();
  for (int p = -1; p >= -Decimals; --p) Fraction += DigitAt(Digits, Exp, p);
}

std::string ExponentDigits(int Exp, int MinDigits) {
  std::string s = std::to_string(Exp < 0 ? -Exp : Exp);
  if (static_cast<int>(s.size()) < MinDigits) s.insert(0, static_cast<std::size_t>(MinDigits) - s.size(), '0');
  return s;
}

// The fixed form of StrReal, unpadded.
std::string StrFixed(double X, int Decimals) {
  const auto e = ExpandDecimal(X);
  std::string digits;
  const int exp = RoundDecimal(e, e.Exp10 + 1 + Decimals, digits);
  std::string ip, fp;
  SplitFixed(digits, exp, Decimals, ip, fp);
  std::string s = e.Negative ? "-" : "";
  s += ip;
  if (Decimals > 0) s += "." + fp;
  return s;
}

// The scientific form of StrReal, exactly Width (10..255) characters.
std::string StrScientific(double X, int Width) {
  const int sig = std::min(Width - 8, 18);
  const auto e = ExpandDecimal(X);
  std::string digits;
  const int exp = RoundDecimal(e, sig, digits);
  std::string s = Width > 26 ? std::string(static_cast<std::size_t>(Width - 26), ' ') : std::string();
  s += e.Negative ? '-' : ' ';
  s += digits[0];
  s += '.';
  s.append(digits, 1, static_cast<std::size_t>(sig - 1));
  s += 'E';
  s += exp < 0 ? '-' : '+';
  s += ExponentDigits(exp, 4);
  return s;
}

std::string NonFiniteText(double X, const char* Nan, const char* PosInf, const char* NegInf) {
  return std::isnan(X) ? Nan : (X > 0 ? PosInf : NegInf);
}

// Scientific text without padding: "-d.dddE-5" with trailing zeros of the mantissa dropped when Trim; the
// exponent carries a sign always when ForceSign, else only when negative.
std::string ScientificCompact(const detail::TDecimalExpansion& E, int Precision, bool Trim, bool ForceSign,
                              int ExpDigits) {
  std::string digits;
  const int exp = RoundDecimal(E, Precision, digits);
  digits.resize(static_cast<std::size_t>(Precision));
  if (Trim) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  }
  std::string s = E.Negative ? "-" : "";
  s += digits[0];
  if (digits.size() > 1) s += "." + digits.substr(1);
  s += 'E';
  if (exp < 0)
    s += '-';
  else if (ForceSign)
    s += '+';
  s += ExponentDigits(exp, ExpDigits);
  return s;
}

std::string GroupThousands(const std::string& IntPart) {
  std::string s;
  const std::size_t n = IntPart.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) s += ',';
    s += IntPart[i];
  }
  return s;
}

std::string GeneralText(double V, int Precision, int ExpDigits) {
  if (V == 0) return "0";
  const auto e = ExpandDecimal(V);
  std::string digits;
  const int exp = RoundDecimal(e, Precision, digits);
  if (exp >= Precision || exp < -4) return ScientificCompact(e, Precision, true, false, ExpDigits);
  digits.resize(static_cast<std::size_t>(Precision));
  std::string ip, fp;
  SplitFixed(digits, exp, Precision - 1 - exp, ip, fp);
  while (!fp.empty() && fp.back() == '0') fp.pop_back();
  std::string s = e.Negative ? "-" : "";
  s += ip;
  if (!fp.empty()) s += "." + fp;
  return s;
}

std::string FixedText(double V, int Precision, int Decimals, bool Grouped) {
  const auto e = LimitDigits(ExpandDecimal(V), Precision);
  if (V != 0 && e.Exp10 + 1 > Precision) return ScientificCompact(e, Precision, true, false, 0);
  std::string digits;
  const int exp = RoundDecimal(e, std::min(Precision, e.Exp10 + 1 + Decimals), digits);
  std::string ip, fp;
  SplitFixed(digits, exp, Decimals, ip, fp);
  std::string s = (e.Negative && !AllZero(digits)) ? "-" : "";
  s += Grouped ? GroupThousands(ip) : ip;
  if (Decimals > 0) s += "." + fp;
  return s;
}

}  // namespace

std::string StrReal(double X, int Width, int Decimals) {
  const int w = std::clamp(Width, 0, 255);
  if (!std::isfinite(X)) return PadLeft(NonFiniteText(X, "Nan", "+Inf", "-Inf"), w);
  const double a = std::fabs(X);
  if (Decimals >= 0 && a <= 0x1p119 && !(a != 0 && a < 1e-35)) return PadLeft(StrFixed(X, std::min(Decimals, 216)), w);
  return StrScientific(X, std::max(w, 10));
}

std::string StrRealWidth(double X, int Width) { return StrReal(X, Width, -1); }

std::string FloatToStrF(double V, TFloatFormat F, int Precision, int Digits) {
  if (!std::isfinite(V)) return NonFiniteText(V, "NAN", "INF", "-INF");
  const int p = std::clamp(Precision, 1, 18);
  switch (F) {
    case ffGeneral:
      return GeneralText(V, p, std::clamp(Digits, 0, 4));
    case ffExponent:
      return ScientificCompact(ExpandDecimal(V), p, false, true, std::clamp(Digits, 0, 4));
    case ffFixed:
      return FixedText(V, p, std::clamp(Digits, 0, 18), false);
    case ffNumber:
    case ffCurrency:
      return FixedText(V, p, std::clamp(Digits, 0, 18), true);
  }
  return GeneralText(V, p, 0);
}

std::string FloatToStr(double V) { return FloatToStrF(V, ffGeneral, 15, 0); }

bool TryStrToFloat(std::string_view S, double& V) {
  std::size_t b = 0, n = S.size();
  while (b < n && S[b] == ' ') ++b;
  while (n > b && S[n - 1] == ' ') --n;
  std::string_view t = S.substr(b, n - b);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  const std::size_t numberStart = i;
  int digits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9')
      ++digits;
    else if (t[i] == '.' && !point)
      point = true;
    else
      break;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t expStart = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i == expStart) return false;
  }
  if (i != t.size()) return false;
  const double value = detail::ConvertDecimalText(t.substr(numberStart));
  if (std::isinf(value)) return false;
  V = negative ? -value : value;
  return true;
}

double StrToFloat(std::string_view S) {
  double v = 0;
  if (!TryStrToFloat(S, v)) throw EConvertError("'" + std::string(S) + "' is not a valid floating point value");
  return v;
}

namespace {

// One section of a FormatFloat pattern, with what its placeholders ask for.
struct TFloatPattern {
  std::string_view Text;
  int MinInt = 0;       // "0"s from the first "0" of the integer part to the point
  int MinDec = 0;       // "0"s after the point
  int MaxDec = 0;       // "0"s and "#"s after the point
  int IntPlaces = 0;    // "0"s and "#"s before the point
  bool Grouped = false;
  bool Scientific = false;
  bool ExpForceSign = false;
  int ExpDigits = 0;
};

// Calls Visit(i, c, quoted) for each character of the pattern; quoted characters are literal text.
template <class F>
void WalkPattern(std::string_view P, F Visit) {
  char quote = 0;
  for (std::size_t i = 0; i < P.size(); ++i) {
    const char c = P[i];
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        Visit(i, c, true);
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else {
      Visit(i, c, false);
    }
  }
}

bool IsExponentAt(std::string_view P, std::size_t i) {
  return (P[i] == 'E' || P[i] == 'e') && i + 1 < P.size() && (P[i + 1] == '+' || P[i + 1] == '-');
}

TFloatPattern AnalysePattern(std::string_view P) {
  TFloatPattern r;
  r.Text = P;
  bool point = false, exponent = false, firstZero = false;
  std::size_t skipTo = 0;
  WalkPattern(P, [&](std::size_t i, char c, bool quoted) {
    if (quoted || i < skipTo) return;
    if (exponent) {
      if (c == '0') ++r.ExpDigits;
      return;
    }
    if (c == '0' || c == '#') {
      if (point) {
        ++r.MaxDec;
        if (c == '0') r.MinDec = r.MaxDec;
      } else {
        ++r.IntPlaces;
        if (c == '0') firstZero = true;
        if (firstZero) ++r.MinInt;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else if (c == ',' && !point) {
      r.Grouped = true;
    } else if (IsExponentAt(P, i) && (r.IntPlaces > 0 || r.MaxDec > 0)) {
      exponent = r.Scientific = true;
      r.ExpForceSign = P[i + 1] == '+';
      skipTo = i + 2;
    }
  });
  return r;
}

// The number text of a section: integer digits (grouped), point and fraction, exponent.
std::string PatternNumber(const TFloatPattern& P, double A, bool& IsZero) {
  const auto e = LimitDigits(ExpandDecimal(A), 15);
  std::string digits, ip, fp;
  int exp10 = 0;
  if (P.Scientific) {
    const int intDigits = std::max(P.IntPlaces, 1);
    const int exp = RoundDecimal(e, intDigits + P.MaxDec, digits);
    digits.resize(static_cast<std::size_t>(intDigits + P.MaxDec));
    exp10 = A == 0 ? 0 : exp - (intDigits - 1);
    ip = digits.substr(0, static_cast<std::size_t>(intDigits));
    fp = digits.substr(static_cast<std::size_t>(intDigits));
    while (ip.size() > 1 && ip[0] == '0' && static_cast<int>(ip.size()) > P.MinInt) ip.erase(0, 1);
  } else {
    const int exp = RoundDecimal(e, e.Exp10 + 1 + P.MaxDec, digits);
    SplitFixed(digits, exp, P.MaxDec, ip, fp);
    if (ip == "0") ip.clear();
    if (static_cast<int>(ip.size()) < P.MinInt) ip.insert(0, static_cast<std::size_t>(P.MinInt) - ip.size(), '0');
  }
  IsZero = AllZero(digits);
  while (static_cast<int>(fp.size()) > P.MinDec && fp.back() == '0') fp.pop_back();
  std::string s = P.Grouped ? GroupThousands(ip) : ip;
  if (!fp.empty()) s += "." + fp;
  if (P.Scientific) {
    s += 'E';
    if (exp10 < 0)
      s += '-';
    else if (P.ExpForceSign)
      s += '+';
    s += ExponentDigits(exp10, P.ExpDigits);
  }
  return s;
}

// The section written out: literal text where it stands, the number at the first placeholder.
std::string ApplyPattern(const TFloatPattern& P, double A, bool Minus) {
  bool isZero = false;
  const std::string number = PatternNumber(P, A, isZero);
  std::string s = (Minus && !isZero) ? "-" : "";
  bool inNumber = false, numberDone = false, exponent = false;
  std::size_t skipTo = 0;
  WalkPattern(P.Text, [&](std::size_t i, char c, bool quoted) {
    if (i < skipTo) return;
    const bool placeholder = !quoted && (c == '0' || c == '#' || c == '.' || c == ',');
    if (!quoted && !numberDone && placeholder) {
      if (!inNumber) s += number;
      inNumber = true;
      return;
    }
    if (!quoted && inNumber && P.Scientific && !exponent && IsExponentAt(P.Text, i)) {
      exponent = true;
      skipTo = i + 2;
      return;
    }
    if (exponent && !quoted && c == '0') return;
    if (inNumber) numberDone = true;
    s += c;
  });
  return s;
}

std::vector<std::string_view> PatternSections(std::string_view Fmt) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  WalkPattern(Fmt, [&](std::size_t i, char c, bool quoted) {
    if (!quoted && c == ';' && sections.size() < 2) {
      sections.push_back(Fmt.substr(start, i - start));
      start = i + 1;
    }
  });
  sections.push_back(Fmt.substr(start));
  return sections;
}

}  // namespace

std::string FormatFloat(std::string_view Fmt, double V) {
  if (Fmt.empty() || !std::isfinite(V) || std::fabs(V) >= 1e18) return FloatToStr(V);
  const auto sections = PatternSections(Fmt);
  std::string_view section = sections[0];
  bool minus = V < 0;
  if (V < 0 && sections.size() > 1 && !sections[1].empty()) {
    section = sections[1];
    minus = false;
  } else if (V == 0 && sections.size() > 2 && !sections[2].empty()) {
    section = sections[2];
  }
  return ApplyPattern(AnalysePattern(section), std::fabs(V), minus);
}
