// Entry point of every test executable: GUI code runs without a display unless a platform is chosen.

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/gui/gui_init.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  InitPlatformGui(argc, argv);
  return RUN_ALL_TESTS();
}
