// The number behind the text: reading and writing Value by the input format, the validity of a text, and the
// writers that re-format the text.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gui/system_locale.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/KRD_math1.h"
#include "suite/foundation/KRD_stringl.h"
#include "suite/visual/numio/numio.h"
#include "suite/visual/numio/text_rules.h"

namespace {

// The decimal text of a valid integer text, saturated: a value outside 32 bits reads as 2147483647, also when
// it is negative.
double ReadIntText(const std::string& S) {
  if (!IsValidIntText(S)) return 0;
  std::size_t i = 0;
  bool negative = false;
  if (S[0] == '+' || S[0] == '-') {
    negative = S[0] == '-';
    i = 1;
  }
  std::int64_t v = 0;
  for (; i < S.size(); ++i) {
    v = v * 10 + (S[i] - '0');
    if (v > 2147483648LL) return 2147483647.0;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return 2147483647.0;
  return static_cast<double>(v);
}

double ReadFloatText(const std::string& S) {
  if (S.empty()) return 0;
  int pos = 1;
  return ScanFloatNumber(S, true, 3, pos);
}

}  // namespace

double TNumIO2::Value() const {
  const std::string& s = FInBuffer;
  int pos = 1;
  switch (FInputFormat) {
    case itExp:
    case itFloat:
    case itFixPoint:
      return ReadFloatText(s);
    case itInt:
      return ReadIntText(s);
    case itHex:
      return s.empty() ? 0 : HexStrToInt(s, pos);
    case itOct:
      return s.empty() ? 0 : OctStrToInt(s, pos);
    case itBin:
      return s.empty() ? 0 : BinStrToInt(s, pos);
    case itDynamic: {
      if (s.empty()) return 0;
      const std::string_view rest = std::string_view(s).substr(1);
      switch (s[0]) {
        case '$': return HexStrToInt(rest, pos);
        case '%': return BinStrToInt(rest, pos);
        case '&': return OctStrToInt(rest, pos);
        default: return ReadFloatText(s);
      }
    }
  }
  return 0;
}

namespace {
// Value in the fixed form with Places decimals ("." as separator), whatever its magnitude: the runtime's fixed
// form turns scientific above 2^119 and for non-zero magnitudes below 1e-35, a text that the float and fixed-point
// formats refuse. Those large values are written as the runtime writes the fixed form below 2^119: 18 significant
// digits, then zeros; the small ones as the zero they round to, with "-" for a negative one.
std::string FixedText(double Value, Integer Places) {
  const double a = std::fabs(Value);
  const std::string fixed = FormatReal(Value, 1, Places);
  if (!std::isfinite(Value) || fixed.find('E') == std::string::npos) return fixed;
  if (a < 1) return (Value < 0 ? "-" : "") + FormatReal(0.0, 1, Places);
  // " d.ddddddddddddddddE+eeee": sign place, 18 significant digits, the exponent.
  const std::string sci = StrReal(a, 26, -1);
  const std::size_t e = sci.find('E');
  const std::string digits = sci.substr(1, 1) + sci.substr(3, e - 3);
  const auto exponent = static_cast<std::size_t>(std::stoi(sci.substr(e + 1)));
  std::string s = (Value < 0 ? "-" : "") + digits + std::string(exponent + 1 - digits.size(), '0');
  if (Places > 0) s += "." + std::string(static_cast<std::size_t>(Places), '0');
  return s;
}

// The separator that number texts are written with: "," under dsComma and under dsSystem with a comma locale,
// "." otherwise (so that the text written always passes the comma-only grammar of those modes).
char WrittenSeparator(TDecPSep Mode) {
  if (Mode == dsComma) return ',';
  if (Mode == dsSystem) return SystemDecimalSeparator();
  return '.';
}
}  // namespace

void TNumIO2::SetValue(double Value) {
  const auto low32 = [&] { return static_cast<Integer>(static_cast<std::uint32_t>(detail::RoundSaturated(Value))); };
  switch (FInputFormat) {
    case itExp:
      FInBuffer = ReplaceCharInString(FormatReal(Value, FSignificantDigits + 6, -2), '.', WrittenSeparator(FDecPlaceSep));
      break;
    case itFloat:
    case itFixPoint:
      FInBuffer = ReplaceCharInString(FixedText(Value, FFixPointDecPlaces), '.', WrittenSeparator(FDecPlaceSep));
      break;
    case itInt:
    case itDynamic:
      FInBuffer = IntToStr(detail::RoundSaturated(Value));
      break;
    case itHex:
      FInBuffer = IntToHexDigits(low32(), 8);
      break;
    case itOct:
      FInBuffer = IntToOctDigits(low32(), 11);
      break;
    case itBin:
      FInBuffer = IntToBinDigits(low32(), 32);
      break;
  }
  Repaint();
}

Integer TNumIO2::IntegerValue() const {
  const double v = Value();
  if (v > 2147483647.0 || v < -2147483648.0) detail::RaiseComponentError<EKRDNumIO2Error>(this, "integer overflow");
  return static_cast<Integer>(Round(v));
}

bool TNumIO2::OutOfRange() const {
  const double v = Value();
  return v < FRangeLow || v > FRangeHigh;
}

bool TNumIO2::CheckValidity(const std::string& Instring) const {
  const auto mode = static_cast<Byte>(FDecPlaceSep);
  const std::string_view s = Instring;
  switch (FInputFormat) {
    case itExp:
      return IsValidFloatNumber(s, true, mode);
    case itFloat:
      return IsValidDecimalText(s, mode);
    case itFixPoint: {
      // The separator counted is "." except in the comma-only modes.
      const char sep = detail::ResolveDecSepMode(mode) == 2 ? ',' : '.';
      const std::size_t at = s.find(sep);
      const auto pos = static_cast<Integer>(at == std::string_view::npos ? 0 : at + 1);
      return IsValidDecimalText(s, mode) && pos == static_cast<Integer>(s.size()) - FFixPointDecPlaces;
    }
    case itInt:
      return IsValidIntText(s);
    case itHex:
      return IsValidHexText(s);
    case itOct:
      return IsValidOctText(s);
    case itBin:
      return IsValidBinText(s);
    case itDynamic:
      if (s.empty()) return false;
      switch (s[0]) {
        case '$': return IsValidHexText(s.substr(1));
        case '%': return IsValidBinText(s.substr(1));
        case '&': return IsValidOctText(s.substr(1));
        default: return IsValidDecimalText(s, mode);
      }
  }
  return false;
}

void TNumIO2::SetText(const std::string& Value) {
  if (!Value.empty() && !CheckValidity(Value)) return;
  FInBuffer = Value;
  FCaretPos = 0;
  FSelBegin = 0;
  FSelEnd = 0;
  Repaint();
}

void TNumIO2::SetInputFormat(TInFormat Value) {
  if (Value == FInputFormat) return;
  const double v = this->Value();
  FInputFormat = Value;
  SetValue(v);
}

void TNumIO2::SetFixPointDecPlaces(Integer Value) {
  if (Value <= 0 || Value == FFixPointDecPlaces) return;
  FFixPointDecPlaces = std::min(Value, 15);
  SetValue(this->Value());
}

void TNumIO2::SetSignificantDigits(Integer Value) {
  if (Value <= 0 || Value == FSignificantDigits) return;
  FSignificantDigits = std::min(Value, 15);
  SetValue(this->Value());
}

void TNumIO2::SetDecPlaceSep(TDecPSep Value) {
  if (Value == FDecPlaceSep) return;
  if (Value != dsBoth) {
    const char now = Value == dsDot ? '.' : Value == dsComma ? ',' : SystemDecimalSeparator();
    if (FDecPlaceSep == dsBoth) {
      FInBuffer = ReplaceCharInString(ReplaceCharInString(FInBuffer, '.', now), ',', now);
    } else {
      const char before = FDecPlaceSep == dsComma ? ',' : FDecPlaceSep == dsSystem ? SystemDecimalSeparator() : '.';
      if (before != now) FInBuffer = ReplaceCharInString(FInBuffer, before, now);
    }
  }
  FDecPlaceSep = Value;
  Repaint();
}
