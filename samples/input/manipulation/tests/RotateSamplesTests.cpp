// The rotate samples: the dial, the map, the photo viewer and the safe lock. Scenarios use
// real two-finger twists; the tables feed the rotate component's events with set angles.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiImage.h"
#include "input/controls/UIRotateHandler.h"
#include "samples/input/manipulation/RotateDial.h"
#include "samples/input/manipulation/RotateMapControl.h"
#include "samples/input/manipulation/RotatePhotoViewer.h"
#include "samples/input/manipulation/RotateSafeLock.h"
#include "samples/input/manipulation/tests/SceneFixture.h"

namespace {

using CoreModules::InputManagerSystem::UI::UIRotateHandler;
using namespace CoreModules::InputManagerSystem::Examples;

// Opens each rotate sample's scene, turns it, and compares angle, label, colour and sound counts
// with worked values. Turn plays a two-finger twist through the input, while Rotate and
// RotateThrough set the component's angle and raise its begin, turn and end events directly, which
// gives set angles and runs no frame. OpenScene has to come first, since it fills the rotate
// pointer that both helpers use; SafeLockTest does this in its constructor. Sound counts run on
// through a test, so later expectations include the earlier clips or subtract them.
Samples::SampleScript Turn(float degrees, float seconds = 0.5f) {
  return Samples::SampleScript().Twist({640, 360}, 100, 0, degrees, seconds).WaitFrames(2);
}

class RotateScene : public manipulationtest::SceneTest {
 protected:
  void OpenScene(std::string_view name) {
    Open(name);
    Step();
    rotate = &Get<UIRotateHandler>();
  }
  // A rotation through set angles: begin, each angle applied and its turn raised, end.
  void RotateThrough(const std::vector<float>& angles) {
    // The list needs at least one angle, because front() on an empty vector is undefined. A single
    // angle raises begin and end with no turn between them.
    rotate->SetAngle(angles.front());
    rotate->Events.OnRotateBegin.Invoke();
    for (std::size_t i = 1; i < angles.size(); ++i) {
      rotate->SetAngle(angles[i]);
      // The turn is the difference of two listed angles, so the component stands on the listed
      // angle itself. Adding turns up, as Rotate does, could miss 67.5 by a rounding error and
      // fall on the wrong side of a half.
      rotate->Events.OnRotate.Invoke(angles[i] - angles[i - 1]);
    }
    rotate->Events.OnRotateEnd.Invoke();
  }
  // A rotation as the component reports it: begin, each turn applied then raised, end.
  void Rotate(float from, const std::vector<float>& turns) {
    rotate->SetAngle(from);
    rotate->Events.OnRotateBegin.Invoke();
    // The sum is kept here and not read back from the component, so a clamp in the sample doesn't
    // shift the later turns.
    float angle = from;
    for (float t : turns) {
      angle += t;
      rotate->SetAngle(angle);
      rotate->Events.OnRotate.Invoke(t);
    }
    rotate->Events.OnRotateEnd.Invoke();
  }
  UIRotateHandler* rotate = nullptr;
};

// ---- dial ----

TEST_F(RotateScene, DialTwistsTurnTheValueUpToItsLimitAndTheButtonsSetIt) {
  OpenScene("RotateDial");
  // The dial starts at 135 degrees, the middle of its 270. Another 45 make 180, and 180 / 2.7 =
  // 66.7 shows as 67.
  Play(Turn(45));
  EXPECT_NEAR(rotate->GetCurrentAngle(), 180.0f, 0.05f);
  EXPECT_EQ(Text("DialValue"), "67");
  // 200 more degrees would reach 380, past the end at 270, so the value holds at 100 and the limit
  // sounds once for the whole twist.
  Play(Turn(200, 0.8f));
  EXPECT_FLOAT_EQ(Get<RotateDial>().GetValue(), 100.0f);
  EXPECT_EQ(Sounds("dial_limit"), 1);
  Play(Samples::SampleScript().Tap({100, 70}).WaitFrames(2));  // the minimum button
  EXPECT_FLOAT_EQ(Get<RotateDial>().GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(rotate->GetCurrentAngle(), 0.0f);
  ExpectClean();
}

// The value runs linearly over 0 to 270 degrees and drives the label, the fill and a blend from
// red to green, so 135 gives 50 and half of each colour. Angles outside, such as 300 and -20,
// count as the nearer end.
TEST_F(RotateScene, DialAngleGivesValueFillAndColour) {
  OpenScene("RotateDial");
  auto& dial = Get<RotateDial>();
  struct Case {
    float angle, value;
    const char* label;
    float fill;
    engine::Color colour;
  };
  const std::vector<Case> cases = {{135, 50, "50", 0.5f, {0.5f, 0.5f, 0, 1}},
                                   {300, 100, "100", 1.0f, {0, 1, 0, 1}},
                                   {-20, 0, "0", 0.0f, {1, 0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    // A turn of zero keeps the angle but still raises the turn event, so the dial works out its
    // value at this very angle.
    Rotate(c.angle, {0.0f});
    EXPECT_FLOAT_EQ(dial.GetValue(), c.value);
    EXPECT_EQ(Text("DialValue"), c.label);
    const engine::UiImage& fill = *dial._fillIndicator.Get();
    EXPECT_FLOAT_EQ(fill.fillAmount, c.fill);
    EXPECT_FLOAT_EQ(fill.color.r, c.colour.r);
    EXPECT_FLOAT_EQ(fill.color.g, c.colour.g);
    EXPECT_FLOAT_EQ(fill.color.b, c.colour.b);
  }
}

TEST_F(RotateScene, DialLimitSoundsOnceOnArrivalAtEitherEnd) {
  OpenScene("RotateDial");
  Rotate(135, {100, 30, 20});  // 235, 265, then 285 (clamped to the maximum)
  EXPECT_EQ(Sounds("dial_limit"), 1);
  Rotate(285, {10});  // already at the maximum
  EXPECT_EQ(Sounds("dial_limit"), 1);
  // Starts on the maximum, which adds no sound, and turns back the full range to 0, which does.
  Rotate(270, {-270});
  EXPECT_EQ(Sounds("dial_limit"), 2);
}

TEST_F(RotateScene, DialTicksWhenTheValueStepChangesHalvesToEven) {
  OpenScene("RotateDial");
  // Steps are 10 units wide. Going from 25 to 35 moves from step 2 to step 4 and still ticks once,
  // while 46 to 54 stays in step 5.
  struct Case {
    float from, to;  // angles: 2.7 degrees per unit of value
    int ticks;
  };
  // Values 44 -> 46, 24.9 -> 25, 25 -> 35 and 46 -> 54: 25 is step 2 and 35 step 4 (halves go
  // to the even step).
  for (const Case& c : std::vector<Case>{{118.8f, 124.2f, 1}, {67.23f, 67.5f, 0}, {67.5f, 94.5f, 1}, {124.2f, 145.8f, 0}}) {
    SCOPED_TRACE(c.from);
    RotateThrough({c.from});  // settle at the start value
    // Moving here from the previous case may tick too, so the count is taken after settling and
    // just the difference is compared.
    const int settled = Sounds("dial_tick");
    RotateThrough({c.from, c.to});
    EXPECT_EQ(Sounds("dial_tick") - settled, c.ticks);
  }
}

TEST_F(RotateScene, DialNarrowedRangeClampsTheValueWithoutTurningOrRaising) {
  OpenScene("RotateDial");
  auto& dial = Get<RotateDial>();
  const int raised = Run().Probes().Count("ValueChanged");
  // The dial stands at 50, so the new maximum cuts the value to 10. The label follows, but no
  // ValueChanged is noted, so a listener to that event alone doesn't learn of this change.
  dial.SetValueRange(0, 10);
  EXPECT_FLOAT_EQ(dial.GetValue(), 10.0f);
  EXPECT_FLOAT_EQ(rotate->GetCurrentAngle(), 135.0f);
  EXPECT_EQ(Run().Probes().Count("ValueChanged"), raised);
  EXPECT_EQ(Text("DialValue"), "10");
}

// ---- map ----

TEST_F(RotateScene, MapBearingLabelsAndNeedle) {
  OpenScene("RotateMapControl");
  auto& map = Get<RotateMapControl>();
  // The two labels round differently. 22.5 shows as 23, yet 22.5 / 45 = 0.5 goes to the even
  // sector 0, N, and 67.5 / 45 = 1.5 goes to sector 2, E. A bearing of -30 wraps to 330.
  struct Case {
    float angle;
    const char* bearing;
    const char* direction;
  };
  for (const Case& c : std::vector<Case>{{-30, "330°", "NW"}, {22.5f, "23°", "N"}, {67.5f, "68°", "E"}, {180, "180°", "S"}}) {
    SCOPED_TRACE(c.angle);
    map.SetBearing(c.angle);
    EXPECT_EQ(Text("Bearing"), c.bearing);
    EXPECT_EQ(Text("Direction"), c.direction);
  }
  map.SetBearing(-30);
  EXPECT_NEAR(map._compassNeedle->Transform().localEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(RotateScene, MapReleasedNearNorthSnapsTheShortWay) {
  OpenScene("RotateMapControl");
  auto& map = Get<RotateMapControl>();
  map.SetBearing(345);
  Play(Turn(0, 0.1f));  // a rotation that ends where it began
  ASSERT_TRUE(map.IsSnapping());
  Seconds(0.2f);
  // 345 is 15 degrees from north, so the snap runs upwards through those 15 and not back through
  // 345. It comes to rest at 0, not at 360.
  EXPECT_GT(rotate->GetCurrentAngle(), 345.0f);
  EXPECT_LT(rotate->GetCurrentAngle(), 360.0f);
  Seconds(0.3f);
  EXPECT_FALSE(map.IsSnapping());
  EXPECT_FLOAT_EQ(rotate->GetCurrentAngle(), 0.0f);
  EXPECT_EQ(Text("Bearing"), "0°");
  EXPECT_EQ(Sounds("map_north"), 1);
  EXPECT_EQ(Vibrations(), 1);

  map.SetBearing(339);  // beyond the 20 degrees
  Play(Turn(0, 0.1f));
  EXPECT_FALSE(map.IsSnapping());
  EXPECT_FLOAT_EQ(rotate->GetCurrentAngle(), 339.0f);
}

TEST_F(RotateScene, ALockedMapIgnoresTwistsButTheNorthButtonSnaps) {
  OpenScene("RotateMapControl");
  auto& map = Get<RotateMapControl>();
  map.SetBearing(100);
  map.LockRotation();
  EXPECT_TRUE(map._lockRotationToggle->isOn());
  EXPECT_TRUE(map._lockIcon->ActiveSelf());
  EXPECT_FALSE(map._unlockIcon->ActiveSelf());
  Play(Turn(60));
  EXPECT_FLOAT_EQ(rotate->GetCurrentAngle(), 100.0f);
  // The button works with the lock on and from 100 degrees, far beyond the reach of the release
  // snap. It leaves the map at 0, so the later twist of 60 ends at 60.
  Play(Samples::SampleScript().Tap({100, 70}).Wait(0.5f));
  EXPECT_EQ(Text("Bearing"), "0°");
  map.UnlockRotation();
  Play(Turn(60));
  EXPECT_NEAR(rotate->GetCurrentAngle(), 60.0f, 0.05f);
}

// ---- photo viewer ----

TEST_F(RotateScene, PhotoReleasedNearARightAngleSnapsToIt) {
  OpenScene("RotatePhotoViewer");
  auto& viewer = Get<RotatePhotoViewer>();
  struct Case {
    float released, rests;
    const char* label;
  };
  // From -80 the photo turns 10 degrees to -90 and rests at 270; 50 and 45 are 30 or more
  // from every right angle and stay.
  for (const Case& c : std::vector<Case>{{-80, 270, "270°"}, {50, 50, "50°"}, {45, 45, "45°"}, {100, 90, "90°"}}) {
    SCOPED_TRACE(c.released);
    viewer.SetAngle(c.released);
    Play(Turn(0, 0.1f));
    // Partway the angle must lie between -80 and -90. Wrapping it to 280 before the turn would
    // fail here; the wrap to 270 comes after.
    if (c.released == -80) {
      Seconds(0.15f);
      EXPECT_LT(viewer.GetCurrentAngle(), -80.0f);
      EXPECT_GT(viewer.GetCurrentAngle(), -90.0f);
    }
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(viewer.GetCurrentAngle(), c.rests);
    EXPECT_EQ(Text("PhotoAngle"), c.label);
  }
}

TEST_F(RotateScene, PhotoPagingStopsAtTheLastAndResetsTheAngle) {
  OpenScene("RotatePhotoViewer");
  auto& viewer = Get<RotatePhotoViewer>();
  viewer.NextPhoto();
  viewer.NextPhoto();
  viewer.SetAngle(30);
  // Already on the last of three photos: the index stays at 2, yet the angle of 30 goes back to 0.
  viewer.NextPhoto();
  EXPECT_EQ(viewer.CurrentPhotoIndex(), 2);
  EXPECT_EQ(viewer._photoImage->sprite, "photo_city");
  EXPECT_FLOAT_EQ(viewer.GetCurrentAngle(), 0.0f);
  viewer.RotateLeft90();
  Seconds(0.4f);
  // A button turn rests at -90 and just the label wraps to 270, whereas the snap after a release
  // rests at 270 itself.
  EXPECT_FLOAT_EQ(viewer.GetCurrentAngle(), -90.0f);
  EXPECT_EQ(Text("PhotoAngle"), "270°");
  EXPECT_EQ(Sounds("photo_button"), 1);
}

// ---- safe lock ----

class SafeLockTest : public RotateScene {
 protected:
  SafeLockTest() {
    OpenScene("RotateSafeLock");
    lock = &Get<RotateSafeLock>();
  }
  std::vector<RotateSafeLock::CombinationStep> Recorded() const { return lock->InputSequence(); }
  bool AllMarkers(const engine::Color& c) const {
    for (const auto& m : lock->_numberMarkers) {
      if (m->color.r != c.r || m->color.g != c.g || m->color.b != c.b) return false;
    }
    return true;
  }
  RotateSafeLock* lock = nullptr;
};

// Numbers sit 30 degrees apart. 45 / 30 = 1.5 and 75 / 30 = 2.5 both go to 2; 345 / 30 = 11.5 goes
// to 12, which wraps to 0; -90 counts as 270, number 9.
TEST_F(SafeLockTest, NumbersUnderThePointerHalvesToEven) {
  struct Case {
    float angle;
    int number;
  };
  for (const Case& c : std::vector<Case>{{15, 0}, {45, 2}, {345, 0}, {355, 0}, {-90, 9}, {75, 2}, {105, 4}})
    EXPECT_EQ(RotateSafeLock::NumberAt(c.angle), c.number) << c.angle;
}

TEST_F(SafeLockTest, WhatARotationRecords) {
  using Step = RotateSafeLock::CombinationStep;
  // A step is a number and a direction, 1 for right and -1 for left. A release at 38 snaps to 30
  // and records number 1, while 39 stays and records nothing. Going from 110 to 130 and back to 90
  // counts as right, although the net turn is 20 degrees left.
  struct Case {
    const char* what;
    float from;
    std::vector<float> turns;
    std::vector<Step> recorded;
    float restsAt;
  };
  const std::vector<Case> cases = {
      {"exactly 10 degrees is no input", 80, {5, 5}, {}, 90},
      {"mark to mark records", 60, {10, 10, 10}, {{3, 1}}, 90},
      {"8 degrees from a mark snaps", 0, {20, 18}, {{1, 1}}, 30},
      {"9 degrees from a mark stays", 0, {20, 19}, {}, 39},
      {"the first 10 degrees fix the direction", 110, {20, -40}, {{3, 1}}, 90},
      {"a release at 355 snaps to 360", 20, {-10, -15}, {{0, -1}}, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lock->ResetCombination();
    lock->SetCombination({{11, 1}});  // no case completes it
    Rotate(c.from, c.turns);
    Seconds(0.3f);
    EXPECT_EQ(Recorded(), c.recorded);
    EXPECT_FLOAT_EQ(rotate->GetCurrentAngle(), c.restsAt);
    Seconds(1.0f);  // a wrong step resets a second later
  }
}

TEST_F(SafeLockTest, AWrongStepTurnsRedThenResetsASecondLater) {
  Rotate(0, {30, 30});  // 2 right; the combination starts with 3 right
  EXPECT_EQ(Text("Sequence"), "Sequence: 2 Right");
  const engine::Color red{1, 0, 0, 1};
  EXPECT_EQ(lock->_numberMarkers[2]->color.r, red.r);
  EXPECT_EQ(lock->_numberMarkers[2]->color.g, red.g);
  EXPECT_EQ(Sounds("lock_wrong"), 1);
  // The two waits check at 0.9 s and 1.1 s, either side of the one second delay.
  Seconds(0.9f);
  EXPECT_EQ(Text("Sequence"), "Sequence: 2 Right");
  Seconds(0.2f);
  EXPECT_EQ(Text("Sequence"), "Start rotating...");
  EXPECT_TRUE(AllMarkers(lock->_markerInactiveColor));
}

TEST_F(SafeLockTest, TheRightCombinationOpensForGood) {
  Rotate(0, {45, 45});     // 3 right
  Rotate(90, {-90, -90});  // 9 left
  Rotate(-90, {120, 120}); // 5 right
  EXPECT_TRUE(lock->IsUnlocked());
  EXPECT_EQ(Text("Sequence"), "Sequence: 3 Right → 9 Left → 5 Right");
  EXPECT_TRUE(lock->_unlockPanel->ActiveSelf());
  EXPECT_TRUE(AllMarkers(lock->_markerCorrectColor));
  EXPECT_FALSE(rotate->IsGestureEnabled());
  Seconds(0.6f);
  EXPECT_EQ(Vibrations(), 3 + 3);
  EXPECT_EQ(Sounds("lock_open"), 1);

  lock->_allowMidReset = false;
  lock->ResetCombination();  // refused once open
  EXPECT_EQ(Text("Sequence"), "Sequence: 3 Right → 9 Left → 5 Right");
  EXPECT_TRUE(AllMarkers(lock->_markerCorrectColor));

  lock->_allowMidReset = true;
  lock->ResetCombination();  // the input empties, the lock stays open
  EXPECT_EQ(Text("Sequence"), "Start rotating...");
  EXPECT_TRUE(AllMarkers(lock->_markerInactiveColor));
  EXPECT_TRUE(lock->IsUnlocked());
  EXPECT_TRUE(lock->_unlockPanel->ActiveSelf());
  EXPECT_FALSE(rotate->IsGestureEnabled());
  Play(Turn(60));  // the dial no longer turns
  // 150 is where the third rotation ended, -90 + 240. This twist goes through the disabled
  // gesture, which the Rotate calls above don't use.
  EXPECT_FLOAT_EQ(rotate->GetCurrentAngle(), 150.0f);
}

TEST_F(SafeLockTest, HintsNameTheNextStepForThreeSeconds) {
  lock->ShowHint();
  EXPECT_EQ(Text("Hint"), "Hint: Rotate to 3 Right (Clockwise)");
  // Entering the first step moves the hint on to the second. No frame runs between the two hints,
  // so one wait covers both.
  Rotate(0, {45, 45});
  lock->ShowHint();
  EXPECT_EQ(Text("Hint"), "Hint: Rotate to 9 Left (Counter-clockwise)");
  EXPECT_EQ(lock->GetHintsUsed(), 2);
  Seconds(3.1f);
  EXPECT_EQ(Text("Hint"), "");
}

}  // namespace
