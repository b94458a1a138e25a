// The main of every test executable: each test process plays in a scratch data folder of its
// own, made before its first test and removed after its last.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/files/testing/ScratchData.h"

int main(int argc, char** argv) {
  engine::testing::ScratchData scratch;
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
