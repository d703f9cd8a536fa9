#pragma once
// Child processes for the host's tests: a program run with its standard output and error in files and an
// environment of this process's with changes. An alarm ends the child if it has not ended in time, so that a
// program that hangs fails the test instead of hanging it; the processes that it started (the module under the
// host stand-in) end with it then. (A piece of this process's work in a fork: tests/support/child_process.h.)

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace testsupport {

// A variable set to a value, or removed (no value).
using TEnvChange = std::pair<std::string, std::optional<std::string>>;

struct TChildRun {
  int WaitStatus = -1;
  std::string Out, Err;  // what it wrote to its standard output and error
  bool Exited() const { return WIFEXITED(WaitStatus); }
  int ExitCode() const { return WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : -1; }
  bool EndedByAlarm() const { return WIFSIGNALED(WaitStatus) && WTERMSIG(WaitStatus) == SIGALRM; }
};

// The exit code of a child whose Prepare (below) failed.
inline constexpr int ChildNotPrepared = 125;

// Runs Argv (Argv[0] the program's file) and waits for its end; OutPrefix + ".out" and ".err" take its output.
// Prepare, when set, runs in the child before the program starts, and may only do what is safe between fork and
// exec (system calls on data made before the fork); when it returns false the child ends with ChildNotPrepared.
// The child leads a process group of its own, which is killed when the alarm has ended the child.
inline TChildRun RunChild(const std::vector<std::string>& Argv, const std::vector<TEnvChange>& Changes,
                          const std::string& OutPrefix, unsigned AlarmSeconds,
                          const std::function<bool()>& Prepare = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    bool changed = false;
    for (const TEnvChange& c : Changes) changed = changed || entry.rfind(c.first + "=", 0) == 0;
    if (!changed) env.push_back(entry);
  }
  for (const TEnvChange& c : Changes)
    if (c.second) env.push_back(c.first + "=" + *c.second);
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = Argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string outName = OutPrefix + ".out", errName = OutPrefix + ".err";
  // Everything the child needs is made before the fork: between fork and exec it calls only what is safe there.
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    alarm(AlarmSeconds);  // kept across exec
    const int out = open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    if (Prepare && !Prepare()) _exit(ChildNotPrepared);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  TChildRun run;
  if (child < 0) return run;
  // Seen before the child is reaped, while its process id, and so its group's, cannot be taken by another.
  siginfo_t ended{};
  while (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  if (ended.si_code == CLD_KILLED && ended.si_status == SIGALRM) kill(-child, SIGKILL);
  while (waitpid(child, &run.WaitStatus, 0) < 0 && errno == EINTR) {
  }
  run.Out = ReadAllBytes(outName);
  run.Err = ReadAllBytes(errName);
  return run;
}

// Writes a shell script that stands in for the module and makes it executable.
inline void WriteScript(const std::string& Name, const std::string& Body) {
  WriteAllBytes(Name, "#!/bin/sh\n" + Body);
  chmod(Name.c_str(), 0755);
}

}  // namespace testsupport
