// Entry point of the test executables that run on the window-system backend: the toolkit application is made
// before the tests, and GUI code runs without a display unless a platform is chosen.

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/gui/gui_init.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  InitPlatformGui(argc, argv);
  return RUN_ALL_TESTS();
}
