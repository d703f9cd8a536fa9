#pragma once
// The module's process as the host starts and watches it. The child inherits the host's environment (with the
// changes that the host asks for) and its standard output and error.

#include <sys/types.h>

#include <string>
#include <vector>

namespace detail {

class TModuleProcess {
public:
  TModuleProcess() = default;
  // A process still running is killed.
  ~TModuleProcess();
  TModuleProcess(const TModuleProcess&) = delete;
  TModuleProcess& operator=(const TModuleProcess&) = delete;

  // Starts Exe with Params as its parameters (Exe itself is passed as the program's name), in WorkingDir unless
  // it is empty; each "NAME=value" of Environment replaces or adds that variable in the environment the child
  // inherits. Raises EInOutError when the program cannot be started or a process is already running.
  void Start(const std::string& Exe, const std::vector<std::string>& Params, const std::string& WorkingDir = {},
             const std::vector<std::string>& Environment = {});
  bool Started() const noexcept { return FPid > 0 || FEnded; }
  // True while the process has not ended.
  bool Running();
  // Waits up to TimeoutMs milliseconds for the end; True when the process has ended.
  bool WaitForEnd(int TimeoutMs);
  // The exit code of an ended process; 128 + the signal number when a signal ended it; -1 while it runs.
  int ExitCode() const noexcept { return FExitCode; }
  // Kills a running process and waits for it.
  void Kill();

private:
  bool Reap(bool Block);

  pid_t FPid = -1;
  bool FEnded = false;
  int FExitCode = -1;
};

}  // namespace detail
