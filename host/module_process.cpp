#include "host/module_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/io/posix_file.h"

extern char** environ;

namespace detail {

TModuleProcess::~TModuleProcess() { Kill(); }

namespace {

// The host's environment with each "NAME=value" of Changes in place of the inherited NAME.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& Changes) {
  const auto nameOf = [](const std::string& Entry) { return Entry.substr(0, Entry.find('=')); };
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    bool changed = false;
    for (const std::string& c : Changes) changed = changed || nameOf(c) == nameOf(entry);
    if (!changed) env.push_back(entry);
  }
  env.insert(env.end(), Changes.begin(), Changes.end());
  return env;
}

}  // namespace

void TModuleProcess::Start(const std::string& Exe, const std::vector<std::string>& Params,
                           const std::string& WorkingDir, const std::vector<std::string>& Environment) {
  if (FPid > 0) RaiseInOutError(Exe, EBUSY);
  // The child changes to WorkingDir before it starts the program: a name relative to the host's folder is made
  // whole first, so that it still names the same file there.
  const std::string program =
      !WorkingDir.empty() && !Exe.empty() && Exe.front() != '/' ? std::filesystem::absolute(Exe).string() : Exe;
  std::vector<std::string> args;
  args.push_back(program);
  args.insert(args.end(), Params.begin(), Params.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings = ChildEnvironment(Environment);
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  int error = posix_spawn_file_actions_init(&actions);
  if (error != 0) RaiseInOutError(Exe, error);
  if (!WorkingDir.empty()) error = posix_spawn_file_actions_addchdir_np(&actions, WorkingDir.c_str());
  pid_t pid = -1;
  if (error == 0) error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) RaiseInOutError(Exe, error);
  FPid = pid;
  FEnded = false;
  FExitCode = -1;
}

bool TModuleProcess::Reap(bool Block) {
  if (FPid <= 0) return FEnded;
  int status = 0;
  pid_t r = 0;
  do {
    r = waitpid(FPid, &status, Block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return false;
  if (r == FPid) {
    if (WIFEXITED(status)) FExitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) FExitCode = 128 + WTERMSIG(status);
  }
  FPid = -1;
  FEnded = true;
  return true;
}

bool TModuleProcess::Running() { return FPid > 0 && !Reap(false); }

bool TModuleProcess::WaitForEnd(int TimeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
  while (Running()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return FEnded;
}

void TModuleProcess::Kill() {
  if (FPid <= 0) return;
  kill(FPid, SIGKILL);
  Reap(true);
}

}  // namespace detail
