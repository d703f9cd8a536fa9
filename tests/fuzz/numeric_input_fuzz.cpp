// The numeric input's text rules (TNumIO2 and suite/visual/numio/text_rules.h) under hostile texts: a text is
// taken exactly when its format's rule accepts it, and reads as the number it shows; the text written for the
// value read passes the rule again and reads back to that value; no key edit, pasted text included, leaves a text
// that the rule refuses.
//
// Input: format, separator mode, decimal places and the system's separator (one byte each), the length of the
// text, the text (also put on the clipboard for Ctrl+V), then one key per byte (16 and 17 press or release Shift
// and Ctrl).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/graphics/clipboard.h"
#include "platform/gui/system_locale.h"
#include "platform/gui/virtual_keys.h"
#include "suite/foundation/KRD_math1.h"
#include "suite/foundation/krdbase/constants.h"
#include "suite/visual/KRD_NumIO.h"
#include "suite/visual/numio/text_rules.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The digits of a text of one base (no prefix, no blanks) modulo 2^32, as the signed 32-bit pattern.
double DigitsValue(const std::string& S, int Base) {
  std::uint32_t v = 0;
  for (const char c : S) {
    const int d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    v = v * static_cast<std::uint32_t>(Base) + static_cast<std::uint32_t>(d);
  }
  return static_cast<Integer>(v);
}

// The number a decimal text shows ("-", "+", "." and "," alone show 0), clamped to +-MaxRealDouble.
double DecimalValue(std::string S) {
  bool digit = false;
  for (char& c : S) {
    if (c == ',') c = '.';
    digit = digit || (c >= '0' && c <= '9');
  }
  if (!digit) return 0;
  const double v = std::strtod(S.c_str(), nullptr);
  return std::fmax(-MaxRealDouble, std::fmin(MaxRealDouble, v));
}

// A signed decimal integer text; outside 32 bits it reads as 2147483647, also when negative.
double IntValue(const std::string& S) {
  const bool negative = S[0] == '-';
  double v = 0;
  for (const char c : S)
    if (c >= '0' && c <= '9') v = std::fmin(v * 10 + (c - '0'), 1e12);
  v = negative ? -v : v;
  return v > 2147483647.0 || v < -2147483648.0 ? 2147483647.0 : v;
}

// The value of a text that the format's rule accepts, read independently of the control; false when the rule
// allows trailing characters (the scientific format), so that the text does not fix the value.
bool ShownValue(TInFormat Format, const std::string& S, double& Value) {
  switch (Format) {
    case itExp:
      return false;
    case itFloat:
    case itFixPoint:
      Value = DecimalValue(S);
      return true;
    case itInt:
      Value = IntValue(S);
      return true;
    case itHex:
      Value = DigitsValue(S, 16);
      return true;
    case itOct:
      Value = DigitsValue(S, 8);
      return true;
    case itBin:
      Value = DigitsValue(S, 2);
      return true;
    case itDynamic:
      switch (S[0]) {
        case '$': Value = DigitsValue(S.substr(1), 16); return true;
        case '%': Value = DigitsValue(S.substr(1), 2); return true;
        case '&': Value = DigitsValue(S.substr(1), 8); return true;
        default: Value = DecimalValue(S); return true;
      }
  }
  return false;
}

// The text the control writes for its own value passes its rule, except the scientific format's field of
// asterisks for an exponent of three digits; written once more from the value it reads, it reads that value
// again. (Not always the same text: "-0.00", written for a small negative value, reads as zero, written "0.00".)
void CheckWrittenText(TNumIO2& N) {
  N.SetValue(N.Value());
  const std::string written = N.Text();
  if (N.InputFormat() == itExp && written.find('*') != std::string::npos) return;
  FUZZ_CHECK(N.CheckValidity(written));
  const double value = N.Value();
  N.SetValue(value);
  FUZZ_CHECK(N.CheckValidity(N.Text()));
  FUZZ_CHECK(N.Value() == value);
}

// What every edit keeps: a text the rule accepts (or one the user is still typing: empty or a lone sign), a
// finite value, an integer value that fits or a clean refusal.
void CheckEditedText(const TNumIO2& N) {
  const std::string& t = N.Text();
  FUZZ_CHECK(t.empty() || t == "-" || t == "+" || N.CheckValidity(t));
  const double v = N.Value();
  FUZZ_CHECK(std::isfinite(v));
  try {
    const Integer i = N.IntegerValue();
    FUZZ_CHECK(v <= 2147483647.0 && v >= -2147483648.0);
    FUZZ_CHECK(i == static_cast<Integer>(std::nearbyint(v)));
  } catch (const EKRDNumIO2Error&) {
    FUZZ_CHECK(v > 2147483647.0 || v < -2147483648.0);
  }
}

// The digit readers and writers alone: a position anywhere, a written pattern read back whole.
void CheckDigitRoutines(const std::string& Text, std::uint8_t PosByte, Integer Pattern) {
  for (Integer (*scan)(std::string_view, int&) : {&BinStrToInt, &OctStrToInt}) {
    int pos = static_cast<int>(PosByte) - 8;
    const int from = pos;
    scan(Text, pos);
    FUZZ_CHECK(pos >= from && pos <= std::max(from, static_cast<int>(Text.size()) + 1));
  }
  int pos = 1;
  FUZZ_CHECK(OctStrToInt(IntToOctDigits(Pattern, 11), pos) == Pattern);
  pos = 1;
  FUZZ_CHECK(BinStrToInt(IntToBinDigits(Pattern, 32), pos) == Pattern);
  const auto count = static_cast<Byte>(PosByte % 40);
  FUZZ_CHECK(IntToBinDigits(Pattern, count).size() == std::size_t(count == 0 ? 1 : count > 32 ? 32 : count));
}

void PressKey(TNumIO2& N, Word Key, bool& Shift, bool& Control) {
  Word k = Key;
  if (Key == VK_SHIFT || Key == VK_CONTROL) {
    bool& held = Key == VK_SHIFT ? Shift : Control;
    held ? N.KeyUp(k, {}) : N.KeyDown(k, {});
    held = !held;
    return;
  }
  N.KeyDown(k, {});
  k = Key;
  N.KeyUp(k, {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 5) return 0;
  const auto format = static_cast<TInFormat>(Data[0] % 8);
  const auto sepMode = static_cast<TDecPSep>(Data[1] % 4);
  const Integer places = Data[2] % 15 + 1;
  detail::SetSystemDecimalSeparator(Data[3] % 2 == 0 ? '.' : ',');
  const std::size_t textSize = std::min<std::size_t>(Data[4], Size - 5);
  const std::string text(reinterpret_cast<const char*>(Data) + 5, textSize);
  const std::uint8_t* keys = Data + 5 + textSize;
  const std::size_t keyCount = Size - 5 - textSize;

  Integer pattern = 0;
  for (std::size_t i = 0; i < 4 && i < textSize; ++i) pattern = static_cast<Integer>(pattern * 256u + Data[5 + i]);
  CheckDigitRoutines(text, Data[2], pattern);

  TNumIO2 n(nullptr);
  n.SetDecPlaceSep(sepMode);
  n.SetFixPointDecPlaces(places);
  n.SetSignificantDigits(places);
  n.SetInputFormat(format);
  const std::string before = n.Text();
  const bool valid = n.CheckValidity(text);
  n.SetText(text);
  FUZZ_CHECK(n.Text() == (valid || text.empty() ? text : before));
  FUZZ_CHECK(std::isfinite(n.Value()));
  if (valid) {
    double shown = 0;
    if (ShownValue(format, text, shown)) FUZZ_CHECK(n.Value() == shown);
  }
  CheckEditedText(n);

  // Editing starts from the text given when it was taken, else from the control's own.
  Clipboard()->SetAsText(text);
  bool shift = false;
  bool control = false;
  for (std::size_t i = 0; i < keyCount; ++i) {
    PressKey(n, keys[i], shift, control);
    CheckEditedText(n);
  }
  CheckWrittenText(n);
  detail::SetSystemDecimalSeparator(0);
  return 0;
}
