#include "platform/gui/system_locale.h"

#include <utility>

#include "platform/gui/desktop_backend.h"

namespace {
char OverriddenSeparator = 0;

detail::TBeepHook& BeepHook() {
  static detail::TBeepHook hook;
  return hook;
}
}  // namespace

char SystemDecimalSeparator() {
  if (OverriddenSeparator != 0) return OverriddenSeparator;
  detail::TDesktopBackend* desktop = detail::DesktopBackend();
  return desktop != nullptr ? desktop->DecimalSeparator() : '.';
}

void MessageBeep(unsigned Type) {
  if (BeepHook()) {
    BeepHook()(Type);
    return;
  }
  if (detail::TDesktopBackend* desktop = detail::DesktopBackend()) desktop->Beep();
}

namespace detail {
void SetSystemDecimalSeparator(char Separator) { OverriddenSeparator = Separator; }

TBeepHook SetBeepHook(TBeepHook Hook) { return std::exchange(BeepHook(), std::move(Hook)); }
}  // namespace detail
