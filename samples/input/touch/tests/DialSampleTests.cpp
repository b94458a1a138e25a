// The dial samples: steering from the dial's angle and the car's speed, the wheel's return
// and the screech; the turret's short-way turn and its modes; the safe's tolerance along the
// face, resets and timer; the volume knob's decibels, read-out, storage and mute.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderer.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiRect.h"
#include "samples/input/touch/DialSamples.h"
#include "samples/input/touch/TouchScenes.h"
#include "samples/input/touch/tests/TouchSampleTest.h"

namespace touchtest {
namespace {

using namespace CoreModules::InputManagerSystem::UI;
using namespace CoreModules::InputManagerSystem::UI::Examples;
using Samples::Touch::DialCircle;
using Samples::Touch::PressHold;

class SteeringTest : public TouchSampleTest {
 protected:
  SteeringTest() { Open("DialSteeringWheel"); }
  RacingSteeringWheelExample& Wheel() { return Get<RacingSteeringWheelExample>(); }
  VirtualDial& Dial() { return Get<VirtualDial>(); }
  // The speed runs along the world's z axis in units per second, so 5.5 stands for 19.8 km/h.
  void Speed(float unitsPerSecond) { Get<engine::RigidBody>().SetVelocity({0.0f, 0.0f, unitsPerSecond}); }
};

TEST_F(SteeringTest, ADragSteersAndTheReleasedWheelReturnsToTheCentre) {
  PlaysItsScript();
  // Read while the finger is still down, as the value the released wheel has to fall below.
  const float held = Wheel().CurrentSteerAngle();
  Play(SampleScript().Up(0));
  EXPECT_FALSE(Wheel().IsDragging());
  Step();
  EXPECT_LT(Wheel().CurrentSteerAngle(), held);
  // The wheel loses a twelfth of its angle per frame, so even from 90 degrees it is within half a
  // degree after about 60 frames; three seconds leave ample room.
  Seconds(3.0f);
  // An angle just below 360 is a small turn the other way: 359.8 becomes -0.2 before its distance
  // from the centre is taken.
  const float a = Dial().CurrentAngle() > 180.0f ? Dial().CurrentAngle() - 360.0f : Dial().CurrentAngle();
  EXPECT_LE(std::abs(a), 0.5f);
  EXPECT_NEAR(Wheel().CurrentSteerAngle(), 0.0f, 0.2f);
}

// An angle above 180 counts as negative, and 90 degrees either way is full lock, worth 30 degrees
// at the wheels. So 300 reads as -60, two thirds of the lock, and steers by -20, while 180 is cut
// to 90 and steers by 30. The visual turns against the dial by the cut angle, and the speed does
// not reduce it.
TEST_F(SteeringTest, TheDialAngleAndTheSpeedGiveTheSteeringAngle) {
  struct Case {
    float dial, speed, steer, visual;
  } cases[] = {
      {45.0f, 0.0f, 15.0f, -45.0f},           {300.0f, 0.0f, -20.0f, 60.0f},
      {180.0f, 0.0f, 30.0f, -90.0f},          {200.0f, 0.0f, -30.0f, 90.0f},
      {45.0f, 100.0f / 3.6f, 7.5f, -45.0f},   // the curve halves it at 100 km/h
      {45.0f, 150.0f / 3.6f, 7.5f, -45.0f},   // and holds its last value above
  };
  engine::UiRect* visual = Named("WheelVisual").GetComponent<engine::UiRect>();
  for (const Case& c : cases) {
    Speed(c.speed);
    Dial().SetAngleValue(c.dial);
    EXPECT_NEAR(Wheel().CurrentSteerAngle(), c.steer, 0.01f) << c.dial << " at " << c.speed;
    EXPECT_NEAR(visual->zRotation(), c.visual, 0.01f) << c.dial;
    Run().Runtime().Step(0.02f);  // one physics step hands the angle to both front wheels
    for (const char* wheel : {"FrontLeftWheel", "FrontRightWheel"})
      EXPECT_NEAR(Named(wheel).GetComponent<engine::WheelCollider>()->SteerAngle(), c.steer, 0.01f)
          << wheel;
    // Neighbouring cases use the same 45 degrees, so going back to 0 makes each one a real change
    // of angle.
    Dial().SetAngleValue(0.0f);
  }
}

TEST_F(SteeringTest, AReleasedWheelReturnsAFractionOfItsAnglePerFrame) {
  // No finger holds the dial, so the return starts with the next frame.
  Dial().SetAngleValue(30.0f);
  Step();
  // A return speed of 5 at 60 frames a second takes 5/60 of the angle: 30 loses 2.5 and becomes
  // 27.5.
  EXPECT_NEAR(Dial().CurrentAngle(), 30.0f - 30.0f * 5.0f / 60.0f, 0.01f);
  Dial().SetAngleValue(0.4f);
  Step();
  EXPECT_FLOAT_EQ(Dial().CurrentAngle(), 0.4f);  // within half a degree it is left alone
}

// The speed factor falls from 1 at rest to 0.5 at 100 km/h, so 19.8 km/h gives 1 - 0.5 x 0.198 =
// 0.901. Multiplied by the dial's share of full lock it has to pass 0.7, and the volume grows from
// there to full lock: 0.201 / 0.3 = 0.67. At 72 km/h the factor is 0.64, so even a dial at full
// lock stays silent.
TEST_F(SteeringTest, TheTyresScreechOnlyAtHighLockAndSpeed) {
  struct Case {
    float speed, dial;
    bool screech;
    float volume;
  } cases[] = {
      {5.5f, 90.0f, true, (0.901f - 0.7f) / 0.3f},  // 19.8 km/h: factor 0.901
      {5.0f, 90.0f, false, 0.0f},                  // not above 5 units per second
      {5.5f, 60.0f, false, 0.0f},                  // 0.6 of full lock
      {20.0f, 90.0f, false, 0.0f},                 // 72 km/h: the factor caps the lock
  };
  engine::AudioSource* screech = Named("Car").GetComponent<engine::AudioSource>();
  for (const Case& c : cases) {
    Speed(c.speed);
    Play(DialCircle(0.0f, c.dial, 10, false));  // held, so it does not spring back
    Step();
    EXPECT_EQ(screech->IsPlaying(), c.screech) << c.speed << " " << c.dial;
    if (c.screech) {
      EXPECT_NEAR(screech->Volume(), c.volume, 0.01f);
    }
    // The finger goes up before the dial is centred, so the next case starts its own drag without
    // this one's lock.
    Play(SampleScript().Up(0));
    Dial().SetAngleValue(0.0f);
    Step();
  }
}

class TurretTest : public TouchSampleTest {
 protected:
  TurretTest() { Open("DialTurret"); }
  TurretRotationExample& Turret() { return Get<TurretRotationExample>(); }
  // Yaw 0 points along z and 90 along x, hence the sine for x and the cosine for z, measured from
  // the world's origin.
  void EnemyAtYaw(float degrees, float distance = 5.0f) {
    const float r = degrees * 3.14159265f / 180.0f;
    Named("Enemy").Transform().SetPosition({distance * std::sin(r), 0.0f, distance * std::cos(r)});
  }
};

TEST_F(TurretTest, AutoTargetingTurnsToTheEnemyAndADialDragTakesOver) {
  Play(SampleScript().Tap({1120.0f, 80.0f}));
  EXPECT_FALSE(Turret().IsManualControl());
  // A quarter turn at 120 degrees a second takes 0.75 seconds, so one second is enough to arrive.
  Seconds(1.0f);
  EXPECT_TRUE(Turret().IsTargetingEnemy());
  EXPECT_NEAR(Turret().CurrentRotation(), 90.0f, 0.01f);
  EXPECT_EQ(Probes().Text("ModeText").value_or(""), "AUTO");
  EXPECT_TRUE(Named("TargetMarker").ActiveSelf());
  PlaysItsScript();
  EXPECT_FALSE(Named("TurretDial").GetComponent<VirtualDial>()->IsDragging());
  EXPECT_EQ(Run().Runtime().FindByName("TargetMarker"), nullptr);  // hidden with the target gone
}

TEST_F(TurretTest, TheTurretTurnsTheShortWayAtItsSpeedAndEndsOnTheExactYaw) {
  // The same point that EnemyAtYaw would give for -10, but aimed at by code with the enemy left
  // where it is. The yaw is checked with no frame in between, so this aim is immediate and not
  // bound to the turning speed.
  Turret().AimAtPosition({5.0f * std::sin(-10.0f * 3.14159265f / 180.0f), 0.0f, 5.0f * std::cos(-10.0f * 3.14159265f / 180.0f)});
  EXPECT_NEAR(Turret().CurrentRotation(), -10.0f, 0.01f);
  EnemyAtYaw(10.0f);
  Turret().ToggleAutoTarget();
  Step();
  EXPECT_NEAR(Turret().CurrentRotation(), -8.0f, 0.01f);  // 120 degrees a second, through 0
  // 18 degrees are left at 2 per frame: nine frames, or 0.15 seconds.
  Seconds(0.2f);
  EXPECT_NEAR(Turret().CurrentRotation(), 10.0f, 0.01f);
  // Once the step covers what is left, the yaw is the atan2 result: 350 reads as -10.
  EnemyAtYaw(-10.0f);
  // The 20 degrees back take ten frames; the rest of the half second shows that the turret stays
  // on the yaw it reached.
  Seconds(0.5f);
  EXPECT_NEAR(Turret().CurrentRotation(), -10.0f, 0.01f);
}

TEST_F(TurretTest, ModesSwitchByTheButtonAndByCode) {
  // The rows run in order on one turret, each from the mode the row above left, so moving a row
  // changes what it tests.
  struct Step {
    const char* what;
    void (*act)(TurretRotationExample&);
    bool manual;
    const char* text;
  } steps[] = {
      {"toggle on", [](TurretRotationExample& t) { t.ToggleAutoTarget(); }, false, "AUTO"},
      {"manual", [](TurretRotationExample& t) { t.SetManualMode(true); }, true, "MANUAL"},
      {"toggle from manual", [](TurretRotationExample& t) { t.ToggleAutoTarget(); }, false, "AUTO"},
      {"toggle off", [](TurretRotationExample& t) { t.ToggleAutoTarget(); }, true, "MANUAL"},
  };
  for (const Step& s : steps) {
    s.act(Turret());
    EXPECT_EQ(Turret().IsManualControl(), s.manual) << s.what;
    EXPECT_EQ(Probes().Text("ModeText").value_or(""), s.text) << s.what;
  }
  // Without an enemy in range the turret holds its yaw.
  Named("Enemy").Transform().SetPosition({50.0f, 0.0f, 0.0f});
  Turret().SetManualMode(false);
  // Aimed by hand while automatic targeting is on, so a turret that still followed the distant
  // enemy would leave this yaw within the half second.
  Turret().AimAtPosition({0.0f, 0.0f, -5.0f});
  Seconds(0.5f);
  // Straight back may read as 180 or -180, depending on the sign of a zero in atan2, so only the
  // size is compared.
  EXPECT_NEAR(std::abs(Turret().CurrentRotation()), 180.0f, 0.01f);
  Turret().Fire();
  EXPECT_EQ(Probes().ParticleCalls().back(), "Play MuzzleFlash");
}

class SafeTest : public TouchSampleTest {
 protected:
  SafeTest() { Open("DialSafeCracking"); }
  SafeCrackingPuzzleExample& Safe() { return Get<SafeCrackingPuzzleExample>(); }
};

TEST_F(SafeTest, TurningThroughTheCombinationOpensTheSafe) {
  PlaysItsScript();
  // Each number counts as soon as the pointer comes within the tolerance of it.
  EXPECT_EQ(Safe().PlayerCombination(), (std::vector<int>{8, 16, 16}));
  EXPECT_EQ(Probes().Text("HintText").value_or(""), "🎉 Success!");
  EXPECT_EQ(Probes().SoundCount("Success"), 1);
  // The solved safe also locks its dial, so no further turn can disturb the result.
  EXPECT_FALSE(Named("SafeDial").GetComponent<VirtualDial>()->Interactable());
}

// The target is 58 on a face of 60 numbers. Up to 2 away is correct, up to 10 is neutral and
// anything further is wrong, each measured the shorter way round: 0 is 2 away, 1 is 3 away, 8 and
// 48 are both 10 away, and 9 and 47 are 11. Numbers beyond the face wrap, so 118 counts as 58 and
// 60 as 0.
TEST_F(SafeTest, ANumberCountsWithinTheToleranceAlongTheShorterArc) {
  enum Outcome { Correct, Neutral, Wrong };
  struct Case {
    int number;
    Outcome outcome;
  } cases[] = {{56, Correct}, {59, Correct}, {0, Correct}, {1, Neutral}, {8, Neutral},  {48, Neutral},
               {55, Neutral}, {9, Wrong},    {47, Wrong},  {30, Wrong},  {118, Correct}, {60, Correct}};
  for (const Case& c : cases) {
    // A first number found, so that a wrong one has progress to reset.
    Safe().SetCombination({20, 58, 5});
    Safe().OnDialSnapped(20);
    // Fatal, because the outcomes below are told apart only by how the step moves away from 1.
    ASSERT_EQ(Safe().CurrentStep(), 1);
    Safe().OnDialSnapped(c.number);
    // A correct number moves on to step 2, a neutral one stays at 1 and a wrong one falls back to
    // 0.
    const int expected = c.outcome == Correct ? 2 : c.outcome == Neutral ? 1 : 0;
    EXPECT_EQ(Safe().CurrentStep(), expected) << c.number;
  }
}

TEST_F(SafeTest, RepeatsAreTestedOnceAndAWrongNumberResetsOnlyAfterProgress) {
  // Later checks compare with this count, so vibrations from opening the scene do not matter.
  const int vibrations = Probes().Vibrations();
  Safe().SetCombination({20, 40, 5});
  Safe().OnDialSnapped(35);  // wrong before any progress: nothing
  EXPECT_EQ(Safe().CurrentStep(), 0);
  EXPECT_EQ(Probes().Vibrations(), vibrations);
  Safe().OnDialSnapped(20);
  Safe().OnDialSnapped(20);  // the same number again is not tested
  EXPECT_EQ(Safe().CurrentStep(), 1);
  // One tick for 35 and one for the first 20; the repeated 20 adds none.
  EXPECT_EQ(Probes().SoundCount("Tick"), 2);
  Safe().OnDialSnapped(40);
  EXPECT_EQ(Safe().CurrentStep(), 2);
  EXPECT_EQ(Probes().Text("ProgressText").value_or(""), "Progress: 2/3");
  // The third number is 5, and 25 is 20 away from it, far outside the neutral range.
  Safe().OnDialSnapped(25);  // wrong after progress: back to the start
  EXPECT_EQ(Safe().CurrentStep(), 0);
  EXPECT_EQ(Probes().Vibrations(), vibrations + 1);
  // The hint goes back to the first number of the combination, in step with the progress.
  EXPECT_EQ(Probes().Text("HintText").value_or(""), "Find number around: 20");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Named("Indicator" + std::to_string(i)).GetComponent<engine::UiImage>()->color, engine::Color::white());
  Safe().OnDialSnapped(20);  // leaving a number and coming back tests it again
  EXPECT_EQ(Safe().CurrentStep(), 1);
}

TEST_F(SafeTest, TheTimerShowsTheOvershootOnTheFrameOfTimeUp) {
  // Set before ResetPuzzle, so that the restarted clock runs with the short limit.
  Safe()._timeLimit = 0.05f;
  Safe().ResetPuzzle();
  // Two frames of 1/60 second leave about 0.017 of the 0.05 seconds, which shows as zero while the
  // puzzle still runs.
  Step(2);
  EXPECT_TRUE(Safe().IsPuzzleActive());
  EXPECT_EQ(Probes().Text("TimerText").value_or(""), "00:00");
  Step(2);
  EXPECT_FALSE(Safe().IsPuzzleActive());
  // Minutes and seconds are each rounded down, so a remainder just below zero gives -1 in both
  // fields.
  EXPECT_EQ(Probes().Text("TimerText").value_or(""), "-01:-01");
  EXPECT_EQ(Probes().Text("ProgressText").value_or(""), "TIME'S UP!");
  Safe().OnDialSnapped(12);
  EXPECT_EQ(Safe().CurrentStep(), 0);  // no longer active
}

class VolumeTest : public TouchSampleTest {
 protected:
  VolumeTest() { Open("DialVolume"); }
  VolumeControlExample& Volume() { return Get<VolumeControlExample>(); }
  float MasterDb() {
    float db = 0.0f;
    TryGetMixerFloat(*Volume()._audioMixer, "MasterVolume", db);
    return db;
  }
  // Every level stored under the key since the run began.
  std::vector<std::string> Stored(const std::string& key = "MasterVolume") {
    // Values are kept as text in the order they were written, so the last one is the latest.
    std::vector<std::string> out;
    for (const auto& w : Probes().PreferenceWrites())
      if (w.key == key) out.push_back(w.value);
    return out;
  }
};

TEST_F(VolumeTest, HalfVolumeIsMinusSixDecibelsStoredAndShown) {
  EXPECT_EQ(Probes().Text("PercentageText").value_or(""), "70%");  // the default level
  PlaysItsScript();
  // 20 x log10(0.5) is -6.0206.
  EXPECT_NEAR(MasterDb(), -6.0206f, 0.001f);
  EXPECT_FLOAT_EQ(engine::StoredPreferences::GetFloat("MasterVolume"), 0.5f);
  EXPECT_NEAR(Named("FillBar").GetComponent<engine::UiImage>()->fillAmount, 0.5f, 1e-6f);
  // The drag also stores the level an unmute would bring back, although nothing has been muted
  // yet.
  EXPECT_FLOAT_EQ(engine::StoredPreferences::GetFloat("MasterVolume_BeforeMute"), 0.5f);
}

TEST_F(VolumeTest, LevelsMapToDecibelsAndToAWholePercentage) {
  struct Case {
    float level, db;
    const char* text;
  } cases[] = {{0.5f, -6.0206f, "50%"}, {0.0f, -80.0f, "0%"},  {0.00005f, -80.0f, "0%"},
               {0.125f, -18.0618f, "12%"}, {0.135f, -17.393f, "14%"}, {1.0f, 0.0f, "100%"}};
  for (const Case& c : cases) {
    Volume().SetVolume(c.level);
    EXPECT_NEAR(MasterDb(), c.db, 0.001f) << c.level;
    EXPECT_EQ(Probes().Text("PercentageText").value_or(""), c.text) << c.level;
  }
  Volume()._showPercentageSymbol = false;
  // Setting a level is what rewrites the read-out, so the flag has to be changed first.
  Volume().SetVolume(0.5f);
  EXPECT_EQ(Probes().Text("PercentageText").value_or(""), "50");
  EXPECT_NEAR(VolumeControlExample::ConvertDecibelToLinear(-6.0206f), 0.5f, 1e-4f);
}

TEST_F(VolumeTest, FullVolumeIsNeverStoredOrPlayedAsSilence) {
  const std::size_t before = Stored().size();
  Volume().SetVolume(1.0f);
  EXPECT_FLOAT_EQ(MasterDb(), 0.0f);
  // Exactly one write: a detour through another level would add a second.
  EXPECT_EQ(Stored().size(), before + 1);
  EXPECT_EQ(Stored().back(), "1");
  EXPECT_NEAR(Volume().GetVolume(), 1.0f, 0.001f);  // the knob rests at the top of its range

  // A stored 1.0 loads as 1.0 without passing through silence.
  engine::StoredPreferences::SetFloat("LoadVolume", 1.0f);
  engine::Object& o = engine::Object::Create("SecondKnob", Run().Context().Canvas().Transform());
  // Kept inactive while its components are added and set, so that they start with these values and
  // not their defaults.
  o.SetActive(false);
  o.AddComponent<engine::UiRect>();
  VirtualDial& dial = o.AddComponent<VirtualDial>();
  dial._freeRotation = false;
  dial._minAngle = 0.0f;
  // The range ends just short of 360, because a full turn is the same angle as 0 and the top would
  // read as silence.
  dial._maxAngle = 359.9f;
  VolumeControlExample& second = o.AddComponent<VolumeControlExample>();
  second._prefsKey = "LoadVolume";
  o.SetActive(true);
  Step();
  // A 0 written ahead of the 1 would show that loading had passed through silence.
  EXPECT_EQ(Stored("LoadVolume"), std::vector<std::string>{"1"});
  EXPECT_NEAR(second.GetVolume(), 1.0f, 0.001f);
  // Dragging past the top stops there instead of wrapping to 0.
  Volume().SetVolume(0.9f);
  // On a range of 359.9 degrees a level of 0.9 stands near 324, so a drag of 190 degrees runs far
  // past the top.
  Play(DialCircle(10.0f, 200.0f, 40));
  // Looks at every write since the run began, so a brief drop to 0 in the middle of the drag is
  // caught too.
  for (const std::string& v : Stored()) EXPECT_NE(v, "0");
  EXPECT_GT(Volume().GetVolume(), 0.99f);
  EXPECT_GT(MasterDb(), -0.01f);
}

TEST_F(VolumeTest, MuteRemembersTheLevelAndUnmuteRestoresIt) {
  Volume().SetVolume(0.4f);
  Volume().ToggleMute();
  EXPECT_FLOAT_EQ(Volume().GetVolume(), 0.0f);
  // A level of 0 reaches the mixer as its floor of -80 decibels.
  EXPECT_FLOAT_EQ(MasterDb(), -80.0f);
  Volume().ToggleMute();
  EXPECT_NEAR(Volume().GetVolume(), 0.4f, 1e-5f);
  // Unmuting with nothing stored before restores 0.7.
  engine::StoredPreferences::DeleteKey("MasterVolume_BeforeMute");
  // A level of 0 counts as muted, so the toggle below unmutes. Setting it must not store 0 as the
  // level to restore, or the fallback would not be reached.
  Volume().SetVolume(0.0f);
  Volume().ToggleMute();
  EXPECT_NEAR(Volume().GetVolume(), 0.7f, 1e-5f);
}

TEST_F(VolumeTest, WithoutAutoSaveTheLevelIsStoredAtTheEndOfADrag) {
  Volume()._autoSave = false;
  const std::size_t before = Stored().size();
  // The last argument leaves the finger down, so the whole drag passes before anything may be
  // stored.
  Play(DialCircle(10.0f, 60.0f, 10, false));
  EXPECT_EQ(Stored().size(), before);
  Play(SampleScript().Up(0));
  // Lifting the finger ends the drag and writes the level once.
  EXPECT_EQ(Stored().size(), before + 1);
}

}  // namespace
}  // namespace touchtest

namespace touchtest {
namespace {

// The world object a dial drives stays clear of the dial on the screen: before the script,
// half way, at its end and at the smoke run's 600th frame.
struct DialView {
  // The scene also names the test case, so it has to be unique in the suite and made of characters
  // GoogleTest allows in a name.
  const char* scene;
  // Measured through its Renderer, whereas the dial is measured through its UiRect.
  const char* object;
  const char* dial;
};

class DialLeavesItsObjectInView : public TouchSampleTest, public ::testing::WithParamInterface<DialView> {
 protected:
  // Projects the eight corners of the object's world bounds and takes the smallest screen
  // rectangle around them. It can be larger than the visible shape, so the check errs towards
  // reporting an overlap. The corners have to lie in front of the camera.
  engine::Rect OnScreen(const std::string& name) {
    const engine::Bounds b = Named(name).GetComponent<engine::Renderer>()->WorldBounds();
    const engine::Camera& camera = *engine::Camera::Main();
    // The limits start reversed, so the first corner replaces all four.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 8; ++i) {
      // Each bit of i picks the upper or lower end of one axis: 5 is binary 101 and gives the
      // largest x, the smallest y and the largest z.
      const Vector3 c((i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y, (i & 4) ? b.max().z : b.min().z);
      const Vector3 s = camera.WorldToScreenPoint(c);
      x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return engine::Rect::MinMaxRect(x0, y0, x1, y1);
  }
  engine::Rect UiOnScreen(const std::string& name) {
    // Corners 0 and 2 are diagonal, so they are enough for an upright rectangle; min and max make
    // their order irrelevant.
    const auto c = Named(name).GetComponent<engine::UiRect>()->WorldCorners();
    return engine::Rect::MinMaxRect(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                                    std::max(c[0].y, c[2].y));
  }
  void ExpectClear(const std::string& when) {
    SCOPED_TRACE(when);
    const engine::Rect o = OnScreen(GetParam().object), d = UiOnScreen(GetParam().dial);
    // Two rectangles overlap when, on both axes, the smaller of the ends lies beyond the larger of
    // the starts. The comparison is strict, so edges that only touch still count as clear.
    const bool overlap = std::min(o.x + o.width, d.x + d.width) > std::max(o.x, d.x) &&
                         std::min(o.y + o.height, d.y + d.height) > std::max(o.y, d.y);
    EXPECT_FALSE(overlap) << GetParam().object << " at (" << o.x << ", " << o.y << ") " << o.width << " x " << o.height;
    // The whole rectangle has to fit a screen of 1280 by 720, edges included.
    EXPECT_TRUE(o.x >= 0.0f && o.y >= 0.0f && o.x + o.width <= 1280.0f && o.y + o.height <= 720.0f)
        << GetParam().object << " leaves the screen";
  }
};

TEST_P(DialLeavesItsObjectInView, TheObjectIsNeitherUnderTheDialNorOffTheScreen) {
  Open(GetParam().scene);
  // One frame runs first, so the object is measured after the scene has had an update.
  Step();
  ExpectClear("at the start");
  // The entry needs at least one script, as front() on an empty list is undefined; only the first
  // is played.
  const SampleScript& script = Run().Entry().scripts.front().script;
  Play(script);
  ExpectClear("after the script");
  // Frames already run come off the 600, so the script has to end before then: after 150 frames,
  // 450 more are stepped.
  Step(600 - Run().FramesRun());
  ExpectClear("at the 600th frame");
}

INSTANTIATE_TEST_SUITE_P(Dials, DialLeavesItsObjectInView,
                         ::testing::Values(DialView{"DialSteeringWheel", "CarBody", "SteeringDial"},
                                           DialView{"DialTurret", "TurretBase", "TurretDial"}),
                         [](const ::testing::TestParamInfo<DialView>& i) { return std::string(i.param.scene); });

}  // namespace
}  // namespace touchtest
