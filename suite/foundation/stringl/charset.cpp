#include "suite/foundation/stringl/charset.h"

#include <array>

namespace {

std::string ByteRange(int First, int Last) {
  std::string s;
  for (int c = First; c <= Last; ++c) s += static_cast<char>(c);
  return s;
}

struct TMacro {
  std::string_view Name;
  std::string Expansion;
};

const std::array<TMacro, 5>& Macros() {
  static const std::array<TMacro, 5> macros = {{
      {"//dig", "0123456789"},
      {"//lc", "abcdefghijklmnopqrstuvwxyz"},
      {"//uc", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {"//31dwn", ByteRange(0, 31)},
      {"//128up", ByteRange(128, 255)},
  }};
  return macros;
}

}  // namespace

std::string ExpandCharSetMacros(std::string_view CharSet) {
  std::string s(CharSet);
  // Every replacement removes two "/" and adds none, so the passes end.
  for (bool replaced = true; replaced;) {
    replaced = false;
    for (const auto& m : Macros()) {
      const auto at = s.find(m.Name);
      if (at == std::string::npos) continue;
      s.replace(at, m.Name.size(), m.Expansion);
      replaced = true;
    }
  }
  return s;
}

bool ContainsAnyChar(std::string_view Text, std::string_view CharSet) {
  std::array<bool, 256> member{};
  for (const char c : ExpandCharSetMacros(CharSet)) member[static_cast<unsigned char>(c)] = true;
  for (const char c : Text) {
    if (member[static_cast<unsigned char>(c)]) return true;
  }
  return false;
}
