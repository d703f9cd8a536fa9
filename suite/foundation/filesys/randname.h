#pragma once
// Random names that can be spoken, for temporary files and labels.

#include <functional>
#include <string>

#include "platform/runtime/types.h"

// A name of Len characters (Len clamped to 4..14) from the process-wide random generator: alternating consonants
// and vowels (a vowel first when the length is odd) with a two-digit number (00..99) inserted at character
// position 7, or appended when the letters are 6 or fewer. Vowels are "aeiouy", consonants
// "bcdfghjklmnpqrstvwxz".
std::string RandomPronounceableName(Integer Len);

namespace detail {
// The same name with its choices drawn from Draw(n), a uniform integer in [0, n).
std::string RandomPronounceableName(Integer Len, const std::function<Integer(Integer)>& Draw);
}  // namespace detail
