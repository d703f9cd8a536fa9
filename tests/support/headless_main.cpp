// Entry point of the test executables that run on the window-system backend: the toolkit application is made
// before the tests, and GUI code runs without a display unless a platform is chosen.

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/gui/gui_init.h"
#include "platform/qt/font_warmup.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  InitPlatformGui(argc, argv);
  // The font configuration loads on a thread of its own; a test that forks while it runs could leave its child
  // waiting on a lock that thread held.
  detail::FinishFontWarmUp();
  return RUN_ALL_TESTS();
}
