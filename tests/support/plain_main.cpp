// Entry point of the test executables of the layers that draw nothing on the window system: no toolkit
// application is made, and none is linked.

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
