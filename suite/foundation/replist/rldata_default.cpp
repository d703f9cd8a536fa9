#include "platform/io/secure_random.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/filesys/randname.h"
#include "suite/foundation/math1/numconv.h"
#include "suite/foundation/replist/rldata.h"
#include "suite/foundation/stringl/numformat.h"

namespace {

bool ContainsNoCase(std::string_view Text, std::string_view Marker) {
  return LowerCase(Text).find(Marker) != std::string::npos;
}

// The signed number of a format's rest read from the 1-based position From on; 0 when no digits stand there.
Integer FormatNumber(std::string_view Rest, int From) { return ScanDecimalInt(Rest, From); }

}  // namespace

// A format is "[k]rest": k picks the rule, the rest is its argument (see the header).
std::string TRLData::GetCellDefaultValue(Integer ACol, Integer ARow) const {
  const std::string format = GetColumnFormat(ACol);
  const std::size_t close = format.find(']');
  if (close == std::string::npos || close == 0) return {};
  std::string_view rest = std::string_view(format).substr(close + 1);
  if (rest.empty()) return {};
  if (const std::size_t more = rest.find(']'); more != std::string_view::npos) rest = rest.substr(more + 1);
  switch (format[1]) {
    case 'c':
    case 'l':
      return std::string(rest.substr(0, rest.find('|')));
    case 'd':
      return std::string(rest);
    case 'e':
    case 'f':
      if (!ContainsNoCase(rest, "rix")) return std::string(rest);
      return FormatReal(ARow, 1, FormatNumber(rest, 4));
    case 'h':
      if (!ContainsNoCase(rest, "rix")) return std::string(rest);
      return IntToHexDigits(ARow, static_cast<Byte>(FormatNumber(rest, 4)));
    case 'i':
      if (!ContainsNoCase(rest, "rix")) return std::string(rest);
      return IntToZeroPaddedStr(ARow, static_cast<Byte>(FormatNumber(rest, 4)));
    case 's':
      if (!ContainsNoCase(rest, "$pwd$")) return std::string(rest);
      // A password proposal must not be guessable, so it comes from the system's secure source rather than from
      // the process-wide generator, whose seed is known.
      return detail::RandomPronounceableName(FormatNumber(rest, 6), detail::SecureRandom);
    default:
      return {};
  }
}
