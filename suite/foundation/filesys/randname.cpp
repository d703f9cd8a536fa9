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
  return detail::RandomPronounceableName(Len, [](Integer n) { return Random(n); });
}

namespace detail {

std::string RandomPronounceableName(Integer Len, const std::function<Integer(Integer)>& Draw) {
  const Integer n = std::clamp(Len, 4, 14);
  std::string name;
  if (n % 2 == 1) name += Vowels[Draw(6)];
  for (Integer i = 0; i < n / 2 - 1; ++i) {
    name += Consonants[Draw(20)];
    name += Vowels[Draw(6)];
  }
  Insert(IntToZeroPaddedStr(Draw(100), 2), name, 7);
  return name;
}

}  // namespace detail
