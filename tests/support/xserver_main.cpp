// Entry point of the tests that need a real X server: each run starts Xvfb, which picks a free display and writes
// its number to a pipe once it takes connections, and the toolkit application runs on it. The server ends with
// the run, however the run ends: it gets the signal of its parent's death, after the application has let go of
// its connection (a server ended before would end the application on its next event). Listing the tests starts
// no server.

#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/gui/gui_init.h"
#include "platform/qt/font_warmup.h"
#include "tests/support/xserver.h"

namespace {

bool xServerRunning = false;

// Starts Xvfb and sets Display to ":<number>"; False when it did not start.
bool StartXvfb(std::string& Display) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const std::string fd = std::to_string(fds[1]);
  const char* const argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                              nullptr};
  const pid_t pid = testsupport::StartQuietProgram(argv, fds[0]);
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return false;
  }
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The server writes the number and a line feed once it is ready; a server that never gets there is given up
  // after half a minute.
  while (poll(&p, 1, 30000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return false;
  }
  Display = ":" + number;
  return true;
}

}  // namespace

bool testsupport::XServerRunning() { return xServerRunning; }

pid_t testsupport::StartQuietProgram(const char* const* Argv, int CloseFd) {
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (CloseFd != -1) close(CloseFd);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(0);
  const int null = open("/dev/null", O_RDWR);
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(null, fd);
  execvp(Argv[0], const_cast<char* const*>(Argv));
  _exit(127);
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!GTEST_FLAG_GET(list_tests)) {
    std::string display;
    if (StartXvfb(display)) {
      setenv("DISPLAY", display.c_str(), 1);
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      xServerRunning = true;
    }
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  InitPlatformGui(argc, argv);
  // The font configuration loads on a thread of its own; a test that forks while it runs could leave its child
  // waiting on a lock that thread held.
  detail::FinishFontWarmUp();
  return RUN_ALL_TESTS();
}
