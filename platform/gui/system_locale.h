#pragma once
// Settings of the user's locale that controls consult, and the system's simple warning sound.

#include <functional>

// The decimal separator of the user's locale: '.' or ','.
char SystemDecimalSeparator();

// The system's warning sound; Type $FFFF is the simple beep.
void MessageBeep(unsigned Type);

namespace detail {
// Replaces the locale's separator (tests); 0 returns to the locale's own.
void SetSystemDecimalSeparator(char Separator);

using TBeepHook = std::function<void(unsigned Type)>;
// Installs Hook in place of the sound (an empty hook restores the sound) and returns the previous one.
TBeepHook SetBeepHook(TBeepHook Hook);
}  // namespace detail
