// The tests' main: the platform starts headless unless a test run asks for
// a real display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  PlatformInit(argc, argv);
  return RUN_ALL_TESTS();
}
