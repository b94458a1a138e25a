// The feel director's effect calls and its finale, over a real bus with the sounds and the
// effect service recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameServices.h"
#include "engine/core/Runtime.h"
#include "feel/director/FeelDirector.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Quorvel::Fx::FxRole;
using Quorvel::Objects::BreakCause;
using Quorvel::Objects::GroundFinish;
using Quorvel::Objects::ObjectType;

// One recorded effect call. Fields that a call does not supply hold fillers, such as id 0 and the
// Essential role for a break.
struct Played {
  std::string what;
  int id = 0;
  ObjectType type{};
  FxRole role = FxRole::Essential;
};

// Keeps effect calls in order of arrival, so tests can check the sequence as well as the
// arguments. Positions, rotations and velocities are dropped.
class RecordingFx final : public Quorvel::Fx::IFxService {
 public:
  // Forwards to the overload with a ground finish, so either form is recorded exactly once.
  void PlayBreak(ObjectType type, const Quorvel::Util::FloatTriplet& size, BreakCause cause, const Vector3& p,
                 const Quaternion& r, const Vector3& v) override {
    PlayBreak(type, size, cause, GroundFinish::Shatter, p, r, v);
  }
  void PlayBreak(ObjectType type, const Quorvel::Util::FloatTriplet&, BreakCause, GroundFinish, const Vector3&,
                 const Quaternion&, const Vector3&) override {
    played.push_back({"break", 0, type, FxRole::Essential});
  }
  void PlayById(int id, const Vector3&, const Quaternion&, FxRole role) override { played.push_back({"id", id, {}, role}); }
  void PlayImpact(int id, ObjectType surface, const Vector3&, const Quaternion&, FxRole role) override {
    played.push_back({"impact", id, surface, role});
  }
  void PrewarmForLevel(const std::vector<ObjectType>*) override {}
  void Tick() override {}
  void ReturnAll() override {}
  std::vector<Played> played;
};

// Discards each call, so these tests can assert nothing about sounds.
class SilentSfx final : public Quorvel::Feel::ISfxOutput {
 public:
  void Play(AudioKit::AudioEventId, float) override {}
  void PlayWithPitch(AudioKit::AudioEventId, float) override {}
  void PlayAtPitch(AudioKit::AudioEventId, float, float) override {}
  void TransitionToSnapshot(std::string_view, float) override {}
};

// Joins a director to a real bus. The runtime, bus and both outputs are declared before the
// director, so they are built before it and outlive it.
class FeelDirectorTest : public ::testing::Test {
 protected:
  FeelDirectorTest() {
    Quorvel::Feel::FeelDirectorParts parts;
    parts.config = std::make_shared<Quorvel::Feel::GameplayFeelConfig>();
    parts.bus = &bus;
    parts.fx = &fx;
    parts.sfxOutput = &sfx;
    director = std::make_unique<Quorvel::Feel::FeelDirector>(std::move(parts));
    director->Subscribe();
    // Counts starts only: a signal with Active false adds 0.
    bus.Subscribe<Quorvel::Signals::SlowMotionSignal>(engine::Action<Quorvel::Signals::SlowMotionSignal>(
        [this](Quorvel::Signals::SlowMotionSignal s) { finales += s.Active ? 1 : 0; }));
  }
  // The director goes first, while the bus and outputs it was given still exist.
  ~FeelDirectorTest() override {
    director.reset();
    Quorvel::Core::GameServices::Clear();
  }
  void Break(int remaining) {
    Quorvel::Signals::ObjectBrokenSignal s;
    s.Type = ObjectType::JamJarRed;
    s.RemainingObjects = remaining;
    bus.Publish(s);
  }
  // Steps the runtime and then the director by the same 1/60 s, so 60 frames make one second.
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
      runtime.Step(1.0f / 60.0f);
      director->Tick(1.0f / 60.0f);
    }
  }

  engine::Runtime runtime;
  Quorvel::Core::EventBus bus;
  RecordingFx fx;
  SilentSfx sfx;
  std::unique_ptr<Quorvel::Feel::FeelDirector> director;
  int finales = 0;
};

// Four signals are published but three effects expected, because the second hit adds none.
TEST_F(FeelDirectorTest, HitsBreaksAndLandingsPlayTheirEffects) {
  Quorvel::Signals::ObjectHitSignal hit;
  hit.Type = ObjectType::GC1_01;
  hit.IsFirstHit = true;
  bus.Publish(hit);
  hit.IsFirstHit = false;
  bus.Publish(hit);  // a later hit plays no impact
  Break(3);
  bus.Publish(Quorvel::Signals::BallLandedSignal(Vector3(), false));
  // Stops the test on a wrong count, since the lines below index into the list.
  ASSERT_EQ(fx.played.size(), 3u);
  EXPECT_EQ(fx.played[0].what, "impact");
  EXPECT_EQ(fx.played[0].id, 13);
  EXPECT_EQ(fx.played[0].type, ObjectType::GC1_01);
  EXPECT_EQ(fx.played[0].role, FxRole::Decoration);
  EXPECT_EQ(fx.played[1].what, "break");
  EXPECT_EQ(fx.played[1].type, ObjectType::JamJarRed);
  EXPECT_EQ(fx.played[2].what, "id");
  EXPECT_EQ(fx.played[2].id, 11);
  EXPECT_EQ(fx.played[2].role, FxRole::Decoration);
}

TEST_F(FeelDirectorTest, TheFinalePlaysOncePerLevel) {
  Break(0);
  // The flag is already set when Publish returns, before a single tick; the slow motion itself
  // needs the ticks below.
  EXPECT_TRUE(director->FinalePlayed());
  Tick(60);  // the slow motion starts once the finishing stop lets go
  EXPECT_EQ(finales, 1);
  EXPECT_EQ(fx.played.size(), 1u) << "the last break still plays its effect";
  Quorvel::Signals::ObjectClearedSignal cleared;
  cleared.RemainingObjects = 0;
  bus.Publish(cleared);
  // Two more seconds of frames give a wrongly repeated finale time to show up in the count.
  Tick(120);
  EXPECT_EQ(finales, 1) << "a later clear with nothing left does not replay it";
  bus.Publish(Quorvel::Signals::LevelLoadedSignal());
  EXPECT_FALSE(director->FinalePlayed());
  // The same signal that was ignored above now starts a finale, which shows that loading a level
  // re-arms it and that a clear can set it off without a break.
  bus.Publish(cleared);
  Tick(60);
  EXPECT_EQ(finales, 2) << "the next level has its own finale";
}

}  // namespace
