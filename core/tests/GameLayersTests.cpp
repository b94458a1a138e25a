/*
 * Checks the layer masks against fixed bit values, the mask test for ordinary and out-of-range
 * layers, and the agreement between the layer constants and the project's layer table.
 */
#include "core/GameLayers.h"

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/log/Log.h"

namespace {

using Quorvel::Core::GameLayers;

TEST(GameLayersTest, MasksHoldTheirLayers) {
  struct Case {
    int mask;
    int value;
  };
  // The combined masks are unions: 0xC0 is 0x40 + 0x80. The sweep mask 0x41C0 includes the object
  // bit 0x40, which the solid mask 0x4180 leaves out.
  const Case cases[] = {
      {GameLayers::ObjectMask, 0x40},     {GameLayers::TableMask, 0x80},     {GameLayers::GroundMask, 0x100},
      {GameLayers::ObstacleMask, 0x4000}, {GameLayers::BallMask, 0x1000},    {GameLayers::AimTargetMask, 0xC0},
      {GameLayers::BallSweepMask, 0x41C0}, {GameLayers::BallSolidMask, 0x4180},
  };
  for (const auto& c : cases) EXPECT_EQ(c.mask, c.value);
}

TEST(GameLayersTest, IsInMaskTestsBitLayerModulo32) {
  struct Case {
    int layer;
    int mask;
    bool in;
  };
  const Case cases[] = {
      {7, GameLayers::AimTargetMask, true},
      {8, GameLayers::AimTargetMask, false},
      {6, GameLayers::BallSweepMask, true},
      {12, GameLayers::BallSolidMask, false},
      {38, GameLayers::ObjectMask, true},  // 38 mod 32 is 6
      {31, static_cast<int>(0x80000000u), true},
      {-1, static_cast<int>(0x80000000u), true},  // -1 names bit 31
      {0, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(GameLayers::IsInMask(c.layer, c.mask), c.in) << c.layer << " " << c.mask;
}

TEST(GameLayersTest, TheProjectLayerTableAgreesWithTheCode) {
  // The capture must exist before the check runs, because a mismatch would show only as a log
  // entry; an empty log is the passing result.
  engine::LogCapture log;
  GameLayers::VerifyAgainstProjectSettings();
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(engine::Layers::NameToLayer("Obstacle"), GameLayers::Obstacle);
  EXPECT_STREQ(GameLayers::Tags::Tabletop, "Tabletop");
}

}  // namespace
