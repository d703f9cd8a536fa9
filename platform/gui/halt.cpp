#include "platform/gui/halt.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {
detail::THaltHook& HookSlot() {
  static detail::THaltHook hook;
  return hook;
}
}  // namespace

void Halt(int ExitCode) {
  if (HookSlot()) {
    HookSlot()(ExitCode);
    throw EHalt(ExitCode);
  }
  std::fflush(nullptr);
  std::exit(ExitCode);
}

namespace detail {
THaltHook SetHaltHook(THaltHook Hook) { return std::exchange(HookSlot(), std::move(Hook)); }
}  // namespace detail
