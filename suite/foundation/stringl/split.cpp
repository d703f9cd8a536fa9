#include "suite/foundation/stringl/split.h"

#include <algorithm>

#include "suite/foundation/stringl/trimpad.h"

int SplitAtDelimiter(std::string_view S, std::string_view Delimiter, TOpenStringArray& Parts) {
  constexpr std::size_t MaxParts = 100;
  Parts.clear();
  Parts.reserve(MaxParts);
  std::string_view rest = S;
  while (!Delimiter.empty() && Parts.size() < MaxParts - 1) {
    const auto at = rest.find(Delimiter);
    if (at == std::string_view::npos) break;
    Parts.push_back(detail::ShortString(rest.substr(0, at)));
    rest.remove_prefix(at + Delimiter.size());
  }
  Parts.push_back(detail::ShortString(rest));
  return static_cast<int>(Parts.size());
}

namespace {

bool EndsLine(int Mode, unsigned char C, unsigned char Prev) {
  switch (Mode) {
    case 0: return C == 10;
    case 1: return C == 13;
    case 2: return C == 10 || C == 13;
    case 3: return C == 13 && Prev == 10;
    case 4: return C == 10 && Prev == 13;
    default: return false;
  }
}

}  // namespace

std::string ReadLineFromString(std::string_view Text, int& Pos, bool& EndOfText, int Mode) {
  EndOfText = false;
  Pos = std::max(Pos, 1);
  std::string line;
  unsigned char prev = 0;
  for (;;) {
    if (static_cast<std::size_t>(Pos) > Text.size()) {
      EndOfText = true;
      return line;
    }
    const auto c = static_cast<unsigned char>(Text[static_cast<std::size_t>(Pos) - 1]);
    ++Pos;
    if (c >= 32)
      line += static_cast<char>(c);
    else if (EndsLine(Mode, c, prev))
      return line;
    prev = c;
  }
}
