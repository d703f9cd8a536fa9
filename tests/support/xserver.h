#pragma once
// The private X server of the tests that need one (tests/xserver, started by tests/support/xserver_main.cpp):
// Xvfb, with no window manager, on a display that the server picked itself.

#include <sys/types.h>

namespace testsupport {

// Whether the tests' application runs on the private X server. Without Xvfb installed, or when it does not start,
// it runs offscreen instead and the tests skip (JDX_NEED_XSERVER).
bool XServerRunning();

// Starts the program Argv[0] (looked up in the PATH) with the arguments Argv (ended by a null pointer) in a child
// process whose standard input and outputs are /dev/null and that ends with this process; the child closes CloseFd
// first when it is not -1 and keeps every other descriptor. The child's pid, or -1; a program that cannot be
// started ends its child with exit code 127.
pid_t StartQuietProgram(const char* const* Argv, int CloseFd = -1);

}  // namespace testsupport

#define JDX_NEED_XSERVER()                                                              \
  do {                                                                                  \
    if (!::testsupport::XServerRunning()) GTEST_SKIP() << "no X server (Xvfb) to run on"; \
  } while (false)
