#pragma once
// The private X server of the tests that need one (tests/xserver, started by tests/support/xserver_main.cpp):
// Xvfb, with no window manager, on a display that the server picked itself.

namespace testsupport {

// Whether the tests' application runs on the private X server. Without Xvfb installed, or when it does not start,
// it runs offscreen instead and the tests skip (JDX_NEED_XSERVER).
bool XServerRunning();

}  // namespace testsupport

#define JDX_NEED_XSERVER()                                                              \
  do {                                                                                  \
    if (!::testsupport::XServerRunning()) GTEST_SKIP() << "no X server (Xvfb) to run on"; \
  } while (false)
