#include "platform/gui/system_locale.h"

#include <QApplication>
#include <QLocale>
#include <utility>

#include "platform/qt/qt_app.h"

namespace {
char OverriddenSeparator = 0;

detail::TBeepHook& BeepHook() {
  static detail::TBeepHook hook;
  return hook;
}
}  // namespace

char SystemDecimalSeparator() {
  if (OverriddenSeparator != 0) return OverriddenSeparator;
  return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

void MessageBeep(unsigned Type) {
  if (BeepHook()) {
    BeepHook()(Type);
    return;
  }
  detail::EnsureGuiApplication();
  QApplication::beep();
}

namespace detail {
void SetSystemDecimalSeparator(char Separator) { OverriddenSeparator = Separator; }

TBeepHook SetBeepHook(TBeepHook Hook) { return std::exchange(BeepHook(), std::move(Hook)); }
}  // namespace detail
