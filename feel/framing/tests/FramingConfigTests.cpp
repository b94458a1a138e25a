/*
 * Covers how the framing config picks a band for an aspect, merges safe-area insets, reads JSON
 * and loads its asset. Bands are searched by aspect, and the narrowest valid one wins. JSON is
 * laid over the defaults already in the object, so a test starts from a default config and checks
 * both what changed and what stayed. Log captures are opened before the call whose messages they
 * check.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "feel/framing/CameraFramingConfig.h"

namespace {

using namespace Quorvel::Feel;

TEST(FramingConfigTest, DefaultBandsResolveBoundariesToTheNarrowerBand) {
  CameraFramingConfig config;
  config.PopulateDefaultBands();
  ASSERT_EQ(config.BandCount(), 7);
  struct Case {
    float aspect;
    const char* band;
  };
  for (const Case& c : {Case{0.447f, "9:19.5 (đa số điện thoại)"}, Case{0.52f, "9:18 – 9:19"},
                        Case{0.46153846f, "9:19.5 (đa số điện thoại)"}, Case{0.5625f, "9:16 (máy cũ)"},
                        Case{0.75f, "3:4 (tablet, iPad)"}, Case{0.42f, "9:21+ (máy rất cao)"}}) {
    FramingBand band;
    ASSERT_TRUE(config.TryGetBand(c.aspect, band)) << c.aspect;
    EXPECT_EQ(band.name, c.band) << c.aspect;
    EXPECT_FLOAT_EQ(band.ResolvedFovScale(), 1.0f);
  }
  for (float outside : {0.39f, 1.1f}) {
    // The band starts out filled so that a failed lookup must clear it; otherwise a caller could
    // go on using the previous band.
    FramingBand band = CameraFramingConfig::NeutralBand("stale", 1, 2);
    EXPECT_FALSE(config.TryGetBand(outside, band));
    EXPECT_TRUE(band.name.empty());
  }
}

TEST(FramingConfigTest, EqualWidthsGoToTheFirstAndBrokenBandsNeverMatch) {
  CameraFramingConfig config;
  // These limits are exact in binary, so "a" and "b" are both exactly 0.5 wide and list order
  // alone decides. "broken" also spans 0.5 but is ruled out by its zero minimum.
  config.bands = {CameraFramingConfig::NeutralBand("broken", 0.0f, 0.9f), CameraFramingConfig::NeutralBand("a", 0.25f, 0.75f),
                  CameraFramingConfig::NeutralBand("b", 0.375f, 0.875f), CameraFramingConfig::NeutralBand("inverted", 0.55f, 0.5f)};
  FramingBand band;
  ASSERT_TRUE(config.TryGetBand(0.5f, band));
  EXPECT_EQ(band.name, "a");
  EXPECT_FALSE(config.TryGetBand(0.95f, band));
  // An inverted band reports infinite width, so it can never win a search for the narrowest.
  EXPECT_TRUE(std::isinf(config.bands[3].Width()));
}

TEST(FramingConfigTest, PopulatingAFilledListWarnsAndAddsNothing) {
  CameraFramingConfig config;
  config.bands.push_back(CameraFramingConfig::NeutralBand("mine", 0.4f, 0.5f));
  engine::LogCapture log;
  config.PopulateDefaultBands();
  EXPECT_EQ(config.BandCount(), 1);
  // The whole message is matched, including the count of 1, so rewording the warning means
  // changing this line too.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Framing] CameraFramingConfig đã có 1 dải; không ghi đè."));
}

TEST(FramingConfigTest, SafeFrameMergesHudAndDeviceInsets) {
  CameraFramingConfig config;
  config.hudInsetTop = 0.1f;
  config.hudInsetBottom = 0.7f;
  // The arguments begin with left and end with bottom, then top. Each merged edge takes the larger
  // inset, not the sum: top is max(0.1, 0.05) = 0.1.
  const SafeFrame device(0.02f, 0.0f, 0.03f, 0.05f);
  const SafeFrame merged = config.ResolveSafeFrame(device);
  EXPECT_FLOAT_EQ(merged.Top, 0.1f);
  EXPECT_FLOAT_EQ(merged.Left, 0.02f);
  // The HUD's 0.7 wins over the device's 0.03 and is then capped at 0.45, which keeps the frame
  // from closing up.
  EXPECT_FLOAT_EQ(merged.Bottom, 0.45f);
  config.useDeviceSafeArea = false;
  EXPECT_TRUE(config.ResolveSafeFrame(device).Matches(SafeFrame(0, 0, 0.45f, 0.1f), 1e-6f));
}

TEST(FramingConfigTest, AssetFieldsOverrideDefaultsAndWrongTypesKeepThem) {
  CameraFramingConfig config;
  const auto json = nlohmann::json::parse(R"({"maxDollyIn": 12, "minVerticalFov": "wide",
    "stageFill": {"anchor": 1, "widthFill": 0.6},
    "bands": [{"name": "x", "aspectMin": 0.4, "aspectMax": 0.5, "fovOffset": 1.5}]})");
  {
    engine::LogCapture quiet;
    FromJson(json, config);
  }
  EXPECT_FLOAT_EQ(config.maxDollyIn, 12.0f);
  EXPECT_FLOAT_EQ(config.minVerticalFov, 30.0f);
  EXPECT_EQ(config.stageFill.anchor, StageFillAnchor::Center);
  EXPECT_FLOAT_EQ(config.stageFill.widthFill, 0.6f);
  // Nested objects merge key by key: giving stageFill two keys leaves its other fields at their
  // defaults.
  EXPECT_FLOAT_EQ(config.stageFill.maxExtraPitch, 12.0f);
  ASSERT_EQ(config.BandCount(), 1);
  EXPECT_FLOAT_EQ(config.Bands()[0].fovOffset, 1.5f);
  EXPECT_FLOAT_EQ(config.Bands()[0].fovScale, 1.0f);

  // With crossed limits the minimum wins and the maximum is raised to it.
  config.minVerticalFov = 60.0f;
  config.Validate();
  EXPECT_FLOAT_EQ(config.maxVerticalFov, 60.0f);
}

TEST(FramingConfigTest, TheShippedAssetHoldsTheDefaultsAndAMissingOneReadsAsAbsent) {
  engine::LogCapture log;
  const auto shipped = CameraFramingConfig::Load();
  ASSERT_TRUE(shipped);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(shipped->BandCount(), 7);
  CameraFramingConfig defaults;
  defaults.PopulateDefaultBands();
  // Order matters as well as content, since equal widths are settled by position.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(shipped->Bands()[i].name, defaults.Bands()[i].name);
  EXPECT_FLOAT_EQ(shipped->maxDollyOut, defaults.maxDollyOut);
  EXPECT_EQ(shipped->stageFill.anchor, StageFillAnchor::Foot);
  // Loaded last, after the warning count was checked, so anything it logs cannot upset that count.
  EXPECT_FALSE(CameraFramingConfig::Load("NoSuchFramingConfig"));
}

}  // namespace
