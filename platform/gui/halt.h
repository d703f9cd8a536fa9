#pragma once
// Ending the process. Halt runs the halt hook; the default hook ends the process with the exit code. A
// replaced hook (tests) may return: Halt then throws EHalt, which the system's error handlers do not catch,
// so that the code after the call never runs.

#include <functional>

class EHalt {
public:
  explicit EHalt(int Code) : ExitCode(Code) {}
  int ExitCode;
};

[[noreturn]] void Halt(int ExitCode = 0);

namespace detail {
using THaltHook = std::function<void(int ExitCode)>;
// Installs Hook (an empty hook restores the default) and returns the previous one.
THaltHook SetHaltHook(THaltHook Hook);
}  // namespace detail
