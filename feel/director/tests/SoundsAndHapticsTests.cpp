/*
 * Checks how game events become audio and vibration calls. The sound tests send events through
 * AudioKitGameplaySfx into a recorder and compare event ids, volumes, pitches and snapshot names;
 * one more test uses the real audio kit. The haptic tests go through HapticService into the real
 * haptic kit with a logging provider at the end, so a vibration can be refused either by the
 * service's cooldown or by the kit's own gap. Runtime steps supply the time for both limits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/storage/StoredPreferences.h"
#include "feel/director/AudioKitGameplaySfx.h"
#include "feel/director/HapticService.h"
#include "kits/audio/AudioHelper.h"
#include "kits/haptics/HapticHelper.h"
#include "kits/haptics/LoggingHapticProvider.h"

namespace {

using namespace Quorvel::Feel;
using AudioKit::AudioEventId;
using Quorvel::Boosters::BoosterId;
using Quorvel::Gameplay::ShotKind;
using Quorvel::Objects::ObjectFamily;
using Quorvel::Signals::SurfaceKind;

// One flat record for the four output methods; values that a method does not receive keep neutral
// entries, such as pitch 1 for a plain play.
struct Call {
  std::string kind;  // "play", "pitch", "at" or "snapshot"
  int id = 0;
  float pitch = 1.0f;
  float volume = 1.0f;
  std::string snapshot;
  float seconds = 0.0f;
};

class RecordingOutput final : public ISfxOutput {
 public:
  void Play(AudioEventId id, float v) override { calls.push_back({"play", static_cast<int>(id), 1, v, "", 0}); }
  void PlayWithPitch(AudioEventId id, float v) override { calls.push_back({"pitch", static_cast<int>(id), 1, v, "", 0}); }
  void PlayAtPitch(AudioEventId id, float p, float v) override { calls.push_back({"at", static_cast<int>(id), p, v, "", 0}); }
  void TransitionToSnapshot(std::string_view name, float s) override {
    calls.push_back({"snapshot", 0, 1, 1, std::string(name), s});
  }
  // Returns the one call made since the last Take and empties the list, so each action is judged
  // alone. Silent and doubled events both fail here, and an empty list gives a default Call so
  // that the test can go on.
  Call Take() {
    EXPECT_EQ(calls.size(), 1u);
    Call c = calls.empty() ? Call{} : calls.back();
    calls.clear();
    return c;
  }
  std::vector<Call> calls;
};

class SoundsTest : public ::testing::Test {
 protected:
  GameplayFeelConfig config;
  RecordingOutput out;
  // Holds the addresses of config and out, so it is declared after them and destroyed first.
  AudioKitGameplaySfx sfx{&config, &out};
};

TEST_F(SoundsTest, ShotsSurfacesAndTheLevel) {
  // The kind column matters as much as the id: shots and surfaces go through the pitch method,
  // while level events use the plain one.
  struct Case {
    const char* what;
    std::function<void()> act;
    std::string kind;
    int id;
    float volume;
  } cases[] = {
      {"normal shot", [&] { sfx.PlayShot(ShotKind::Normal); }, "pitch", 156, 1},
      {"heavy shot", [&] { sfx.PlayShot(ShotKind::Heavy); }, "pitch", 161, 1},
      {"volley", [&] { sfx.PlayShot(ShotKind::Volley); }, "pitch", 154, 1},
      {"ground", [&] { sfx.PlaySurface(SurfaceKind::Ground); }, "pitch", 155, 1},
      {"obstacle", [&] { sfx.PlaySurface(SurfaceKind::Obstacle); }, "pitch", 159, 0.7f},
      {"won", [&] { sfx.PlayLevelWon(); }, "play", 101, 1},
      {"lost", [&] { sfx.PlayLevelLost(); }, "play", 124, 1},
      {"presented", [&] { sfx.PlayLevelPresented(); }, "play", 162, 0.45f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    const Call call = out.Take();
    EXPECT_EQ(call.kind, c.kind);
    EXPECT_EQ(call.id, c.id);
    EXPECT_FLOAT_EQ(call.volume, c.volume);
  }
  // Nothing reaches the output here, unlike a Disc hit, which still sends a call with id 0.
  sfx.PlaySurface(SurfaceKind::Table);
  EXPECT_TRUE(out.calls.empty()) << "a table makes no sound";
}

TEST_F(SoundsTest, HitsAndBreaksByFamily) {
  struct Case {
    ObjectFamily family;
    int hit, brk;
  } cases[] = {{ObjectFamily::Can, 158, 172},     {ObjectFamily::JamJar, 159, 160}, {ObjectFamily::Stone, 159, 179},
               {ObjectFamily::Wormhole, 136, 137}, {ObjectFamily::Box, 157, 171},   {ObjectFamily::Tnt, 157, 152},
               {ObjectFamily::Ice, 159, 160},      {ObjectFamily::Disc, 0, 0},      {ObjectFamily::Paper, 170, 170},
               {ObjectFamily::Plastic, 170, 170}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.family));
    sfx.PlayHit(c.family, true);
    Call first = out.Take();
    EXPECT_EQ(first.id, c.hit);
    EXPECT_FLOAT_EQ(first.volume, 1.0f);
    sfx.PlayHit(c.family, false);
    EXPECT_FLOAT_EQ(out.Take().volume, 0.7f) << "a later hit is quieter (a Disc too: its id is None)";
    sfx.PlayBreak(c.family, 0);
    const Call brk = out.Take();
    // Breaks use the method that names an exact pitch, since their pitch depends on the combo;
    // combo 0 leaves it at 1.
    EXPECT_EQ(brk.kind, "at");
    EXPECT_EQ(brk.id, c.brk);
    EXPECT_FLOAT_EQ(brk.pitch, 1.0f);
  }
  struct Pitch {
    int combo;
    // Each combo step adds 0.05: combo 4 gives 1 + 4 * 0.05 = 1.2. The climb ends at 1.35, reached
    // at combo 7, so combo 20 sounds the same.
    float pitch;
  } pitches[] = {{1, 1.05f}, {4, 1.2f}, {7, 1.35f}, {20, 1.35f}};
  for (const Pitch& p : pitches) {
    sfx.PlayBreak(ObjectFamily::Can, p.combo);
    EXPECT_NEAR(out.Take().pitch, p.pitch, 1e-5f) << p.combo;
  }
  // A missing configuration must not silence the break, just keep its pitch flat.
  AudioKitGameplaySfx bare(nullptr, &out);
  bare.PlayBreak(ObjectFamily::Can, 7);
  EXPECT_FLOAT_EQ(out.Take().pitch, 1.0f) << "no configuration: no climb";
}

TEST_F(SoundsTest, BoostersAndSnapshots) {
  struct Case {
    // Boosters without their own launch or detonation sound still send a call with id 0. The value
    // 9 names none of the listed boosters and falls back to activation sound 176.
    BoosterId booster;
    int activate, launch, detonate;
  } cases[] = {{BoosterId::BigCannon, 167, 0, 0},
               {BoosterId::InfiniteAmmo, 176, 0, 0},
               {BoosterId::TripleShot, 166, 0, 0},
               {BoosterId::RocketStrike, 168, 174, 178},
               {BoosterId::Bomb, 163, 153, 152},
               {static_cast<BoosterId>(9), 176, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.booster));
    sfx.PlayBoosterActivated(c.booster);
    EXPECT_EQ(out.Take().id, c.activate);
    sfx.PlayBoosterLaunched(c.booster, 0);
    const Call first = out.Take();
    EXPECT_EQ(first.id, c.launch);
    EXPECT_FLOAT_EQ(first.volume, 1.0f);
    // The second argument is the position within the launch: index 0 plays at full volume and a
    // later one at 0.55.
    sfx.PlayBoosterLaunched(c.booster, 2);
    EXPECT_FLOAT_EQ(out.Take().volume, 0.55f);
    sfx.PlayBoosterDetonated(c.booster);
    EXPECT_EQ(out.Take().id, c.detonate);
  }
  struct Snap {
    SfxMixState state;
    const char* name;
    float seconds;
  } snaps[] = {{SfxMixState::Win, "Win", 0.25f},
               {SfxMixState::Fail, "NoMoves", 0.4f},
               {SfxMixState::Gameplay, "Gameplay", 0.3f},
               {static_cast<SfxMixState>(5), "Gameplay", 0.3f}};
  for (const Snap& s : snaps) {
    sfx.SetMixState(s.state);
    const Call c = out.Take();
    EXPECT_EQ(c.snapshot, s.name);
    EXPECT_FLOAT_EQ(c.seconds, s.seconds);
  }
}

TEST(SoundsThroughTheKitTest, TheDefaultOutputIsTheAudioKit) {
  engine::Runtime rt;
  // Keeps preferences in memory, so the kit neither reads nor writes stored settings of the
  // machine.
  engine::StoredPreferences::UseMemoryBackend();
  GameplayFeelConfig config;
  AudioKitGameplaySfx sfx(&config);
  // The stamp is static and may have moved in earlier tests, so the test compares the difference:
  // one request for each of the three sounds.
  const int before = AudioKit::AudioHelper::RequestStamp();
  sfx.PlayShot(ShotKind::Normal);
  sfx.PlayBreak(ObjectFamily::Box, 3);
  sfx.PlayLevelWon();
  EXPECT_EQ(AudioKit::AudioHelper::RequestStamp(), before + 3);
}

class HapticsTest : public ::testing::Test {
 protected:
  HapticsTest() {
    engine::StoredPreferences::UseMemoryBackend();
    // The memory backend is shared by the process, so a haptics switch left off by another test
    // would otherwise carry over.
    engine::StoredPreferences::DeleteAll();
    // The factory hands out the fixture's own provider, so the log read by the tests is the one
    // the kit writes to.
    HapticKit::HapticManager::SetProviderFactory([this] { return provider; });
  }
  ~HapticsTest() override {
    // The factory captures this fixture and must be removed before the fixture goes away.
    HapticKit::HapticManager::SetProviderFactory(nullptr);
    engine::StoredPreferences::DeleteAll();
  }
  std::vector<HapticKit::HapticType> Types() const {
    std::vector<HapticKit::HapticType> t;
    for (const auto& p : provider->Plays()) t.push_back(p.type);
    return t;
  }
  engine::Runtime rt;
  std::shared_ptr<HapticKit::LoggingHapticProvider> provider = std::make_shared<HapticKit::LoggingHapticProvider>(false);
  HapticService haptics{0.06f};
};

TEST_F(HapticsTest, OneCooldownForLightAndMediumHeavyAlwaysPasses) {
  using HapticKit::HapticType;
  ASSERT_TRUE(haptics.Enabled()) << "the desktop provider reports itself supported";
  // With a cooldown of 0.06 s, Light plays at 1.00 s, the next Light at 1.03 s is refused, and
  // Medium at 1.07 s passes.
  rt.Step(1.0);
  haptics.Play(HapticStrength::Light);
  rt.Step(0.03);
  haptics.Play(HapticStrength::Light);
  EXPECT_EQ(Types(), (std::vector<HapticType>{HapticType::Light})) << "the second is inside the cooldown";
  rt.Step(0.04);
  haptics.Play(HapticStrength::Medium);
  EXPECT_EQ(Types(), (std::vector<HapticType>{HapticType::Light, HapticType::Medium}));
  rt.Step(0.01);
  // Heavy comes 0.01 s after Medium, well inside the cooldown. The moved time shows that the
  // service let it through, even though the log gains no entry.
  const float before = haptics.NextAllowedTime();
  haptics.Play(HapticStrength::Heavy);
  EXPECT_GT(haptics.NextAllowedTime(), before) << "heavy passes the service and pushes its cooldown";
  EXPECT_EQ(provider->Plays().size(), 2u) << "the kit's own 30 ms gap refuses it";
  // Long enough to clear both the kit's gap and the service's cooldown, so this Heavy reaches the
  // provider.
  rt.Step(0.1);
  haptics.Play(HapticStrength::Heavy);
  EXPECT_EQ(provider->Plays().back().type, HapticType::Heavy);

  // A burst of a hundred hits in one frame vibrates once.
  rt.Step(0.5);
  const std::size_t count = provider->Plays().size();
  // The mix of strengths shows that Light and Medium share one cooldown; the first call, a Medium,
  // is the one that plays.
  for (int i = 0; i < 100; ++i) haptics.Play(i % 2 ? HapticStrength::Light : HapticStrength::Medium);
  EXPECT_EQ(provider->Plays().size(), count + 1);
}

TEST_F(HapticsTest, PatternsAndTheSwitch) {
  using HapticKit::HapticType;
  rt.Step(1.0);
  haptics.PlayPattern(true);
  ASSERT_EQ(provider->Plays().size(), 1u);
  EXPECT_EQ(provider->Plays()[0].pattern, HapticKit::HapticPattern::LevelComplete());
  // Half a second between plays keeps the cooldown and the kit's gap out of the pattern checks.
  rt.Step(0.5);
  haptics.PlayPattern(false);
  EXPECT_EQ(provider->Plays().back().type, HapticType::Error);
  rt.Step(0.5);
  HapticKit::HapticHelper::SetEnabled(false);
  // Read after the switch-off, so the comparison covers just the two calls that follow, one of
  // them a Heavy that would otherwise push the time forward.
  const float next = haptics.NextAllowedTime();
  haptics.Play(HapticStrength::Heavy);
  haptics.PlayPattern(true);
  EXPECT_EQ(provider->Plays().size(), 2u);
  EXPECT_FLOAT_EQ(haptics.NextAllowedTime(), next) << "the cooldown does not move while switched off";
}

}  // namespace
