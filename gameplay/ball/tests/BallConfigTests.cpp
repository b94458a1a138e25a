// The ball configuration asset: code defaults, field-by-field overrides, a null
// shockwave, and the safe fallbacks for a missing or malformed asset.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "gameplay/ball/BallConfig.h"

namespace {

using Quorvel::Gameplay::BallConfig;
using Quorvel::Gameplay::ShockwaveSettings;

TEST(BallConfig, DefaultsAndDerivedValues) {
  BallConfig c;
  EXPECT_FLOAT_EQ(c.launchSpeed, 50.0f);
  EXPECT_FLOAT_EQ(c.radius, 0.26f);
  EXPECT_FLOAT_EQ(c.unstickSpeed, 0.0f) << "unsticking off";
  EXPECT_FALSE(c.Shockwave().Enabled()) << "shockwaves off";
  EXPECT_FLOAT_EQ(c.ResolvedMaxPushImpulse(), 9.0f);
  c.pushPower = 0.0f;
  // Zero push power still leaves a small positive ceiling. That matters because a shockwave
  // context reads a MaxImpulse of 0 or less as no ceiling at all.
  EXPECT_FLOAT_EQ(c.ResolvedMaxPushImpulse(), 0.09f);
  c.shockwave.reset();
  // Compares addresses: a missing shockwave must yield the shared Off object itself, not an equal
  // copy.
  EXPECT_EQ(&c.Shockwave(), &ShockwaveSettings::Off());
}

TEST(BallConfig, ReadsFieldByFieldAndKeepsDefaultsForWrongFields) {
  engine::LogCapture capture;
  BallConfig c;
  FromJson(nlohmann::json::parse(R"({"launchSpeed": 40, "restSpeed": "fast",
      "shockwave": {"radius": 1.5, "maxTargets": 3}, "freezeWhileFading": true})"),
           c);
  EXPECT_FLOAT_EQ(c.launchSpeed, 40.0f);
  EXPECT_FLOAT_EQ(c.restSpeed, 1.5f) << "a wrong field keeps its default";
  EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Warning, "restSpeed"));
  ASSERT_TRUE(c.shockwave);
  EXPECT_FLOAT_EQ(c.shockwave->radius, 1.5f);
  EXPECT_EQ(c.shockwave->maxTargets, 3);
  // The nested object is merged field by field too, so a strength the JSON leaves out keeps its
  // default.
  EXPECT_FLOAT_EQ(c.shockwave->strength, 0.55f);
  EXPECT_TRUE(c.freezeWhileFading);
  // Reads into the same configuration again: an explicit null removes the shockwave set above,
  // whereas an absent key would leave it.
  FromJson(nlohmann::json::parse(R"({"shockwave": null})"), c);
  EXPECT_FALSE(c.shockwave);
}

TEST(BallConfig, TheShippedAssetLoads) {
  // Needs the real asset to be reachable from where the test runs. It checks only signs, so the
  // values can be tuned freely.
  const auto config = BallConfig::Load();
  ASSERT_NE(config, nullptr);
  EXPECT_GT(config->launchSpeed, 0.0f);
  EXPECT_GT(config->radius, 0.0f);
}

}  // namespace
