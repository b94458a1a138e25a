// Palettes derived from base colours, served by type, and applied to particle systems.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "feel/effects/FxPaletteConfig.h"
#include "feel/effects/FxTintClassifier.h"
#include "feel/effects/ParticleTintSet.h"

namespace {

using engine::Color;
using Quorvel::Fx::FxPalette;
using Quorvel::Fx::FxPaletteConfig;
using Quorvel::Fx::FxTintChannel;
using Quorvel::Fx::FxTintClassifier;
using Quorvel::Fx::ParticleTintSet;
using Quorvel::Objects::ObjectType;

// To three decimals (0.9175 is given as 0.917).
void ExpectColor(const Color& c, float r, float g, float b, float a, const char* what) {
  // Slightly wider than the 0.0005 between 0.9175 and 0.917, so a value cut to three decimals
  // still passes.
  constexpr float D = 0.0006f;
  EXPECT_NEAR(c.r, r, D) << what;
  EXPECT_NEAR(c.g, g, D) << what;
  EXPECT_NEAR(c.b, b, D) << what;
  EXPECT_NEAR(c.a, a, D) << what;
}

TEST(FxPaletteTest, TheCodedDefaultsDeriveTheDesignedColours) {
  FxPaletteConfig config;
  config.ApplyDefaults();
  FxPalette ice;
  ASSERT_TRUE(config.TryGetBreakPalette(ObjectType::IS1, ice));
  ExpectColor(ice.splash, 0.7f, 0.896f, 1.0f, 0.85f, "ice splash");
  ExpectColor(ice.shard, 0.835f, 0.943f, 1.0f, 0.917f, "ice shard");
  ExpectColor(ice.dust, 0.85f, 0.948f, 1.0f, 1.0f, "ice dust");
  EXPECT_FLOAT_EQ(ice.strength, 1.0f);
  EXPECT_FLOAT_EQ(ice.variation, 0.15f);
  FxPalette jar;
  ASSERT_TRUE(config.TryGetBreakPalette(ObjectType::GC1_01, jar));
  ExpectColor(jar.splash, 0.953f, 0.195f, 0.278f, 1.0f, "glass splash");
  ExpectColor(jar.shard, 0.969f, 0.477f, 0.53f, 1.0f, "glass shard");
  ExpectColor(jar.dust, 0.953f, 0.628f, 0.664f, 1.0f, "glass dust");
  FxPalette none;
  EXPECT_FALSE(config.TryGetBreakPalette(ObjectType::CanCylinder, none)) << "classic types have no default palette";
  EXPECT_EQ(none, FxPalette::None);
}

// The served strength is a product: 0.4 from the entry × 0.5 global = 0.2 for a break. An impact
// takes a further factor of 0.55, giving 0.11.
TEST(FxPaletteTest, StrengthsMultiplyAndTheFirstEnabledEntryWins) {
  FxPaletteConfig config;
  config.SetFromBase(ObjectType::GC1_02, Color(0.2f, 0.6f, 0.2f), false);
  config.GetOrAdd(ObjectType::GC1_02).palette.strength = 0.4f;
  config.SetGlobalStrength(0.5f);
  FxPalette p;
  ASSERT_TRUE(config.TryGetBreakPalette(ObjectType::GC1_02, p));
  EXPECT_NEAR(p.strength, 0.2f, 1e-6f);
  ASSERT_TRUE(config.TryGetImpactPalette(ObjectType::GC1_02, p));
  EXPECT_NEAR(p.strength, 0.11f, 1e-6f);

  // A zero-strength entry serves nothing active; a later duplicate entry is ignored.
  config.GetOrAdd(ObjectType::GC1_02).palette.strength = 0.0f;
  // The palette was edited through the entry's reference after lookups had been served, so the
  // config is told to drop what it derived before it is asked again.
  config.Invalidate();
  EXPECT_FALSE(config.TryGetBreakPalette(ObjectType::GC1_02, p));
  // p still held 0.11 from the impact lookup, so reading 0 shows that a lookup returning false
  // writes its output too.
  EXPECT_FLOAT_EQ(p.strength, 0.0f);

  // SetFromBase on a locked entry moves the base colour only.
  FxPaletteConfig::Entry& entry = config.GetOrAdd(ObjectType::GC1_02);
  entry.locked = true;
  // A copy, not a reference, so the comparison below would notice a change to the entry's palette.
  const FxPalette kept = entry.palette;
  // False here does not mean that nothing changed: the palette is kept, but the new base colour is
  // stored.
  EXPECT_FALSE(config.SetFromBase(ObjectType::GC1_02, Color(1, 0, 0), true));
  EXPECT_EQ(config.Find(ObjectType::GC1_02)->baseColor, Color(1, 0, 0));
  EXPECT_EQ(config.Find(ObjectType::GC1_02)->palette, kept);
  config.SetEnabled(false);
  EXPECT_FALSE(config.TryGetBreakPalette(ObjectType::IS1, p));
}

// The asset's numbers at hostile values come out in range, each with a warning; a type
// beyond every int no longer overflows its cast.
TEST(FxPaletteTest, TheAssetsNumbersAreHeldToTheirRanges) {
  engine::testing::TempFolder folder;
  engine::Resources::Mount("config", folder.Path());
  // 2147483648 is one more than the largest 32-bit int, so it must be brought into range before
  // any cast to the enum.
  std::ofstream(folder / "FxPalette.json")
      << R"({"globalStrength": -1, "impactStrength": 2147483648,
            "entries": [{"type": 2147483648, "palette": {"strength": -1, "variation": 1e30}}, {"type": -1}]})";
  // Has to exist before TryLoad, which logs the warnings checked below.
  engine::LogCapture log;
  FxPaletteConfig config;
  ASSERT_TRUE(FxPaletteConfig::TryLoad(config));
  engine::Resources::UnmountAll();
  // An entry with an out-of-range type is kept with a corrected type, not skipped.
  ASSERT_EQ(config.Entries().size(), 2u);
  // IS1 is the upper bound the loader holds types to, so a type added beyond it changes the
  // expected text and value here.
  const int last = static_cast<int>(ObjectType::IS1);
  struct Case {
    // Doubles hold strengths and enum values alike, so one table covers both.
    double got, used;
    std::string warning;
  };
  // Values below a range become its lower end and values above it the upper end: type -1 becomes 0
  // and variation 1e30 becomes 0.5. The last two texts give just the start of the warning, which
  // the substring match allows.
  const Case cases[] = {
      {config.GlobalStrength(), 0, "field 'globalStrength' -1 is outside 0..1; using 0"},
      {config.ImpactStrength(), 1, "field 'impactStrength' 2147483648 is outside 0..1; using 1"},
      {double(config.Entries()[0].type), last,
       "field 'entries[0].type' 2147483648 is outside 0.." + std::to_string(last) + "; using " + std::to_string(last)},
      {config.Entries()[0].palette.strength, 0, "field 'entries[0].palette.strength' -1 is outside 0..1; using 0"},
      {config.Entries()[0].palette.variation, 0.5, "field 'entries[0].palette.variation'"},
      {double(config.Entries()[1].type), 0, "field 'entries[1].type' -1 is outside 0.." + std::to_string(last)},
  };
  for (const Case& c : cases) {
    // Exact comparison works because 0, 0.5, 1 and the small type numbers have exact float and
    // double forms.
    EXPECT_DOUBLE_EQ(c.got, c.used) << c.warning;
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "[Resources] Config 'FxPalette': " + c.warning))
        << c.warning;
  }
}

// Names that contain two keywords pin the precedence: "SparkShard" is kept despite "Shard", and
// "GlassSplash" goes to Shard despite "Splash". "PUFF" shows that case does not matter, and an
// empty or unknown name is left untinted.
TEST(FxPaletteTest, SystemNamesSortIntoChannels) {
  const struct {
    const char* name;
    FxTintChannel channel;
  } cases[] = {
      {"SparkShard", FxTintChannel::Keep},  {"Jam Drops", FxTintChannel::Splash}, {"GlassSplash", FxTintChannel::Shard},
      {"", FxTintChannel::Keep},            {"PUFF", FxTintChannel::Dust},       {"Trail", FxTintChannel::Keep},
  };
  for (const auto& c : cases) EXPECT_EQ(FxTintClassifier::Classify(c.name), c.channel) << c.name;
}

TEST(FxPaletteTest, ATintSetTintsSingleColoursIntoARangeAndRestoresThem) {
  engine::Runtime runtime;
  engine::Object& o = engine::Object::Create("Effect");
  engine::Object& splash = engine::Object::Create("Splash", o.Transform());
  engine::Object& smoke = engine::Object::Create("Smoke", o.Transform());
  auto& a = splash.AddComponent<engine::ParticleSystem>();
  auto& b = smoke.AddComponent<engine::ParticleSystem>();
  a.main.startColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
  // A gradient start colour puts this system on the Keep channel, so Apply() must leave it alone.
  b.main.startColor = engine::ParticleColor::FromGradient(engine::Gradient::Between(Color::white(), Color::black()));
  const std::vector<engine::Handle<engine::ParticleSystem>> systems{engine::HandleOf(a), engine::HandleOf(b)};
  ParticleTintSet set(&systems, nullptr);
  EXPECT_EQ(set.TintableCount(), 1) << "a gradient is never tinted";
  EXPECT_EQ(set.ChannelAt(1), FxTintChannel::Keep);

  // Splash, shard and dust get clearly different colours, so the red found on the "Splash" system
  // shows which channel was used.
  const FxPalette red(Color(1, 0, 0), Color(1, 1, 1), Color(0, 0, 1), 1.0f, 0.15f);
  set.Apply(red);
  ASSERT_EQ(a.main.startColor.mode, engine::ParticleColorMode::TwoColors);
  // The variation of 0.15 spreads the tint into a range. The low end is darkened by 0.6 × 0.15, so
  // red falls from 1 to 0.91; the high end moves 0.15 towards white, so green rises from 0 to
  // 0.15.
  EXPECT_NEAR(a.main.startColor.colorMin.r, 1.0f - 0.6f * 0.15f, 1e-5f);
  EXPECT_NEAR(a.main.startColor.colorMax.g, 0.15f, 1e-5f);
  EXPECT_EQ(b.main.startColor.mode, engine::ParticleColorMode::Gradient);
  // Applying None brings back the single grey. The set must have kept that colour itself, since
  // the first Apply() overwrote it on the system.
  set.Apply(FxPalette::None);
  EXPECT_EQ(a.main.startColor.mode, engine::ParticleColorMode::Color);
  EXPECT_EQ(a.main.startColor.color, Color(0.5f, 0.5f, 0.5f, 1.0f));
}

}  // namespace
