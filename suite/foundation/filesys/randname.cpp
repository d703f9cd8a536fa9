#include "suite/foundation/filesys/randname.h"

#include <algorithm>

#include "platform/runtime/random.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/math1/numconv.h"

namespace {
constexpr const char* Vowels = "aeiouy";
constexpr const char* Consonants = "bcdfghjklmnpqrstvwxz";
}  // namespace

std::string RandomPronounceableName(Integer Len) {
  const Integer n = std::clamp(Len, 4, 14);
  std::string name;
  if (n % 2 == 1) name += Vowels[Random(6)];
  for (Integer i = 0; i < n / 2 - 1; ++i) {
    name += Consonants[Random(20)];
    name += Vowels[Random(6)];
  }
  Insert(IntToZeroPaddedStr(Random(100), 2), name, 7);
  return name;
}
