/*
 * Moves physics bodies through trigger zones and checks which zone is current, which events fire
 * and what happens to the low-pass filter on the listener. Each test builds zones and a tagged
 * body with the fixture's helpers, then shifts the body along x and lets a few frames pass. The
 * zones append to a shared event list, so the tests can check order as well as state.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "kits/audio/AudioZone.h"
#include "kits/audio/tests/AudioKitFixture.h"

namespace AudioKit {
namespace {

class AudioZoneTest : public test::AudioKitTest {
 protected:
  // The box is centred on x, so Zone("B", 2, 4) covers 0 to 4. The name is captured as a pointer
  // and must outlive the zone; the tests pass literals.
  AudioZone& Zone(const char* name, float x, float width, bool lowPass, float cutoff = 800.0f) {
    engine::Object& o = engine::Object::Create(name);
    o.Transform().SetPosition(engine::Vector3(x, 0, 0));
    // The collider has to exist before the zone is added, because creating the zone turns it into
    // a trigger.
    o.AddComponent<engine::BoxCollider2D>().SetSize(engine::Vector2(width, 2.0f));
    auto& zone = o.AddComponent<AudioZone>();
    zone._useLowPass = lowPass;
    zone._lowPassCutoff = cutoff;
    zone.OnZoneEnter() += [this, name](AudioZone&) { events.push_back(std::string("enter ") + name); };
    zone.OnZoneExit() += [this, name](AudioZone&) { events.push_back(std::string("exit ") + name); };
    return zone;
  }
  engine::RigidBody2D& Body(const char* tag) {
    engine::Object& o = engine::Object::Create("body");
    o.SetTag(tag);
    // Starts well outside the zones used here and without gravity, so only MoveTo brings it into
    // one.
    o.Transform().SetPosition(engine::Vector3(-20, 0, 0));
    o.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
    auto& body = o.AddComponent<engine::RigidBody2D>();
    body.SetGravityScale(0.0f);
    return body;
  }
  void MoveTo(engine::RigidBody2D& body, float x) {
    body.SetPosition(engine::Vector2(x, 0));
    // The frames give physics time to report trigger changes before the caller checks them.
    rt.StepFrames(3);
  }
  engine::AudioLowPassFilter* Filter() const { return ear.GetComponent<engine::AudioLowPassFilter>(); }

  // Built in the initializer so a listener exists before any test body runs. The engine owns the
  // object; the fixture only refers to it.
  engine::Object& ear = [] () -> engine::Object& {
    engine::Object& o = engine::Object::Create("ear");
    o.AddComponent<engine::AudioListener>();
    return o;
  }();
  std::vector<std::string> events;
};

TEST_F(AudioZoneTest, OverlappingZonesFollowTheLastEnteredOne) {
  AudioZone& a = Zone("A", 0.0f, 4.0f, false);
  AudioZone& b = Zone("B", 2.0f, 4.0f, true);
  EXPECT_TRUE(a.GetComponent<engine::BoxCollider2D>()->IsTrigger()) << "creation makes the collider a trigger";
  auto& player = Body("Player");
  rt.StepFrames(2);
  EXPECT_FALSE(AudioZone::IsInZone());

  // A covers -2 to 2 and B covers 0 to 4, so the stops at -1.5, 1, 3.5 and 10 lie in A, in both,
  // in B and in neither.
  MoveTo(player, -1.5f);  // A only
  EXPECT_EQ(AudioZone::CurrentZone(), &a);
  EXPECT_EQ(Filter(), nullptr) << "A does not filter";
  MoveTo(player, 1.0f);  // A and B
  EXPECT_EQ(AudioZone::CurrentZone(), &b);
  ASSERT_NE(Filter(), nullptr);
  EXPECT_FLOAT_EQ(Filter()->CutoffFrequency(), 800.0f);
  MoveTo(player, 3.5f);  // left A: B stays current
  EXPECT_EQ(AudioZone::CurrentZone(), &b);
  MoveTo(player, 10.0f);  // left B
  EXPECT_FALSE(AudioZone::IsInZone());
  ASSERT_NE(Filter(), nullptr) << "the filter stays on the listener";
  EXPECT_FLOAT_EQ(Filter()->CutoffFrequency(), 22000.0f);
  // There is no "exit A": leaving a zone that is no longer current raises no event.
  EXPECT_EQ(events, (std::vector<std::string>{"enter A", "enter B", "exit B"}));
  EXPECT_TRUE(AudioManager::HasInstance()) << "entering fetches the audio manager";
}

TEST_F(AudioZoneTest, OnlyTheTaggedBodyCountsUnlessTheTagIsEmpty) {
  AudioZone& zone = Zone("Z", 0.0f, 4.0f, true);
  auto& stranger = Body("Enemy");
  MoveTo(stranger, 0.0f);
  EXPECT_FALSE(AudioZone::IsInZone());
  EXPECT_TRUE(events.empty());
  // The body must leave before the tag changes, since only a fresh entry makes the zone test the
  // tag again.
  MoveTo(stranger, 10.0f);
  zone._triggerTag = "";
  MoveTo(stranger, 0.0f);
  EXPECT_EQ(AudioZone::CurrentZone(), &zone);
}

TEST_F(AudioZoneTest, NoListenerMeansNoFilter) {
  engine::Object::DestroyImmediate(ear);
  Zone("Z", 0.0f, 4.0f, true);
  auto& player = Body("Player");
  MoveTo(player, 0.0f);
  EXPECT_TRUE(AudioZone::IsInZone());
  EXPECT_EQ(events, (std::vector<std::string>{"enter Z"}));
  // Searches the whole runtime, so a filter placed on some other object would also fail the test.
  EXPECT_EQ(rt.FindFirst<engine::AudioLowPassFilter>(), nullptr);
}

}  // namespace
}  // namespace AudioKit
