// The dial, joystick, direction pad and lever, each beside its lean twin, and the lever's
// controllers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "input/controls/LeverControllers.h"
#include "input/controls/UIVirtualJoystick.h"
#include "input/controls/VirtualDPad.h"
#include "input/controls/VirtualDial.h"
#include "input/controls/VirtualLever.h"
#include "input/controls/tests/ControlTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::UI;
using controlstest::Vector2;
using controlstest::Vector3;
using engine::Object;

constexpr Vector2 kCenter{500, 400};

// Angles run counter-clockwise from the right, with y up: 0 gives (600, 400) and 90 gives (500,
// 500).
Vector2 OnCircle(float degrees, float radius = 100.0f) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  return Vector2(kCenter + Vector2(std::cos(a), std::sin(a)) * radius);
}

class StickScene : public controlstest::ControlScene {
 protected:
  engine::UiRect& Centered(const std::string& name, Vector2 size) {
    return Node(name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
  }
  // Press at `from` degrees on the circle and move in `steps` to `to` degrees.
  void Arc(float from, float to, int steps, bool release = true) {
    script.BeginTouch(0, OnCircle(from));
    Step();
    for (int i = 1; i <= steps; ++i) {
      // Computed from the index instead of summed up, so the last move lands on the target without
      // accumulated error. From 0 to 90 in 6 steps is 15 degrees a move.
      script.MoveTouch(0, OnCircle(from + (to - from) * static_cast<float>(i) / steps));
      Step();
    }
    if (!release) return;
    script.EndTouch(0);
    Step();
  }
};

// ---- dial ----

class DialTest : public StickScene {
 protected:
  // The full dial and its lean twin share one object and receive the same touches, so one script
  // can compare them. Snap indices come from the full dial alone.
  DialTest() {
    node = &Centered("Wheel", {400, 400});
    dial = &node->Owner().AddComponent<VirtualDial>();
    twin = &node->Owner().AddComponent<VirtualDialHandler>();
    dial->Events.OnSnapped += [this](int i) { snaps.push_back(i); };
    Step();
  }
  engine::UiRect* node = nullptr;
  VirtualDial* dial = nullptr;
  VirtualDialHandler* twin = nullptr;
  std::vector<int> snaps;
};

TEST_F(DialTest, CirclingThePointerTurnsTheDialAcrossTheSeam) {
  struct Case {
    float from, to;
    bool invert;
    float expected;  // the wrapped angle after the drag
  };
  // What counts is how far the pointer turns, not where it was pressed. 170 to 190 crosses the
  // angle where an arctangent jumps from 180 to -180, and must add 20 instead of taking off 340.
  // Inverted, 90 becomes -90 and wraps to 270; 90 to -90 turns by -180, which wraps to 180.
  const std::vector<Case> cases = {{0, 90, false, 90}, {0, 90, true, 270}, {170, 190, false, 20}, {90, -90, false, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    dial->_invertRotation = twin->_invertRotation = c.invert;
    dial->SetAngleValue(0);
    twin->SetAngleValue(0);
    Arc(c.from, c.to, 6);
    EXPECT_NEAR(dial->CurrentAngle(), c.expected, 0.01f);
    EXPECT_NEAR(twin->CurrentAngle(), c.expected, 0.01f);  // same script, same angle
  }
}

TEST_F(DialTest, WrappingValuesAndTheRangeLimit) {
  dial->SetAngleValue(-90);
  EXPECT_FLOAT_EQ(dial->CurrentAngle(), 270.0f);
  EXPECT_FLOAT_EQ(dial->NormalizedValue(), 0.75f);
  EXPECT_NEAR(node->zRotation(), 90.0f, 1e-3f);  // the visual turns the other way
  // 1.0 is a full turn, 360 degrees, which wraps to 0, so the value read back is 0 and not the 1
  // that was set.
  dial->SetNormalizedValue(1.0f);
  EXPECT_FLOAT_EQ(dial->CurrentAngle(), 0.0f);
  EXPECT_FLOAT_EQ(dial->NormalizedValue(), 0.0f);

  dial->_freeRotation = false;
  // 150 + 60 would be 210, but without free rotation the raw angle stops at 180. Pushing on from
  // there raises no change events, since the angle no longer moves.
  dial->SetAngleValue(150);
  int changes = 0;
  dial->Events.OnAngleChanged += [&](float) { ++changes; };
  Arc(0, 60, 6);
  EXPECT_FLOAT_EQ(dial->RawAngle(), 180.0f);
  changes = 0;
  Arc(0, 30, 3);
  EXPECT_EQ(changes, 0);
}

TEST_F(DialTest, ReleaseSnapsToANearStepElseGlidesBackAndTheTwinSnapsAtOnce) {
  dial->_snapToAngles = twin->_snapToAngles = true;
  struct Case {
    float releasedAt, full, twinAngle;
  };
  // Step 15, threshold 5: 22 is 7 from 15, so the full dial glides back to its last target.
  for (const Case& c : std::vector<Case>{{22, 0, 22}, {43, 45, 45}}) {
    SCOPED_TRACE(c.releasedAt);
    dial->SetAngleValue(0);
    twin->SetAngleValue(0);
    // Lets the full dial come to rest at 0, the target it glides back to when no step is near
    // enough at the release. In the row for 43 the step at 45 is 2 away, so both dials snap.
    Run(0.5f);
    Arc(0, c.releasedAt, 4);
    EXPECT_NEAR(twin->CurrentAngle(), c.twinAngle, 0.01f);  // no glide
    Run(1.0f);
    EXPECT_NEAR(dial->CurrentAngle(), c.full, 0.01f);
  }
  snaps.clear();
  dial->_snapToAngles = true;
  // 7.5 / 15 = 0.5 is a tie and rounds to the even index, as 22.5 / 15 = 1.5 does below. The dial
  // may already be at index 0, so no event at all is accepted too.
  dial->SetAngleValue(7.5f);  // index 0.5 goes to the even 0
  EXPECT_TRUE(snaps.empty() || snaps.back() == 0);
  dial->SetAngleValue(22.5f);  // 1.5 goes to 2
  EXPECT_EQ(snaps.back(), 2);
}

TEST_F(DialTest, InertiaKeepsHalfTheReleaseSpeedAndDecaysPerFrame) {
  dial->_useInertia = twin->_useInertia = true;
  Arc(0, 60, 6);
  const float full = dial->AngularVelocity();
  const float lean = twin->AngularVelocity();
  EXPECT_GT(lean, 0.0f);
  // The ratio can be checked without knowing either speed: both have decayed by the same factor,
  // so the halving at the release is what separates them.
  EXPECT_NEAR(full, lean * 0.5f, lean * 0.01f);  // halved at the release; both decayed once since
  Step();
  EXPECT_NEAR(dial->AngularVelocity(), full * 0.95f, std::abs(full) * 1e-4f);
  Run(4.0f);
  // Multiplying by 0.95 again and again only approaches zero, so an exact 0 after 4 s needs a
  // cut-off for small speeds. Without it the dial would creep on.
  EXPECT_EQ(dial->AngularVelocity(), 0.0f);
  EXPECT_EQ(twin->AngularVelocity(), 0.0f);
}

// ---- joystick ----

class JoystickTest : public StickScene {
 protected:
  JoystickTest() {
    base = &Centered("Stick", {200, 200});
    knob = &Node("Knob", base->Transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
    stick = &base->Owner().AddComponent<UIVirtualJoystick>();
    stick->_knob = engine::HandleOf(*knob);
    stick->Events.OnValueChanged += [this](Vector2 v) { values.push_back(v); };
    Step();
  }
  engine::UiRect* base = nullptr;
  engine::UiRect* knob = nullptr;
  UIVirtualJoystick* stick = nullptr;
  std::vector<Vector2> values;
};

TEST_F(JoystickTest, DistanceGivesTheMagnitudeThroughTheDeadZone) {
  struct Case {
    float distance;
    bool normalize;
    float magnitude;
  };
  // The radius is 50 and the dead zone 0.1. 30 px is 0.6 of the radius; rescaled it is (0.6 - 0.1)
  // / (1 - 0.1) = 0.5556, unscaled it stays 0.6. 4 px is 0.08, inside the dead zone, and 80 px is
  // held to 1.
  const std::vector<Case> cases = {{30, true, 0.5f / 0.9f}, {30, false, 0.6f}, {4, true, 0}, {80, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance * 10 + c.normalize);
    stick->_normalizeOutput = c.normalize;
    stick->_snapToCenter = false;
    values.clear();
    script.BeginTouch(0, kCenter + Vector2(c.distance, 0));
    Step();
    ASSERT_EQ(values.size(), 1u);  // raised on the press, also for a zero value
    EXPECT_NEAR(values[0].magnitude(), c.magnitude, 1e-4f);
    EXPECT_NEAR(knob->anchoredPosition().x, std::min(c.distance, 50.0f), 1e-3f);
    script.EndTouch(0);
    Step();
    EXPECT_EQ(stick->InputValue(), Vector2(0, 0));  // no ease back: zero at the release
  }
  EXPECT_NEAR(0.5f / 0.9f, 0.5556f, 1e-4f);
}

TEST_F(JoystickTest, TheReturnPassesRawValuesThenZero) {
  script.BeginTouch(0, kCenter + Vector2(40, 0));
  Step();
  values.clear();
  script.EndTouch(0);
  Step();
  Run(0.25f);
  ASSERT_GE(values.size(), 3u);
  EXPECT_EQ(values.back(), Vector2(0, 0));
  // The range stops before the last entry, which is zero. On the way back from 40 / 50 = 0.8 the
  // values skip the dead zone, so listeners must cope with small ones between 0 and 0.1.
  const bool raw = std::any_of(values.begin(), values.end() - 1, [](Vector2 v) { return v.x > 0.0f && v.x < 0.1f; });
  EXPECT_TRUE(raw);  // a value inside the dead zone, which a drag would never give
  // 5 is raised to 10 and 1.5 lowered to 1. That sets up the last check: an offset of 10 is then
  // exactly on the rim, where the rescaling would be (1 - 1) / (1 - 1).
  stick->SetJoystickRadius(5);
  stick->SetDeadZone(1.5f);
  EXPECT_FLOAT_EQ(stick->_joystickRadius, 10.0f);
  EXPECT_FLOAT_EQ(stick->_deadZone, 1.0f);
  // A dead zone of 1 leaves the rim, which reads full instead of dividing by zero.
  EXPECT_EQ(stick->ValueFor({10, 0}), Vector2(1, 0));
}

// ---- direction pad ----

class DPadTest : public StickScene {
 protected:
  DPadTest() {
    node = &Centered("Pad", {200, 200});
    pad = &node->Owner().AddComponent<VirtualDPad>();
    twin = &node->Owner().AddComponent<VirtualDPadHandler>();
    pad->Events.OnDirectionEnumChanged += [this](VirtualDPad::Direction d) { dirs.push_back(static_cast<int>(d)); };
    pad->Events.OnTouchEnded += [this] { log.push_back("ended"); };
    twin->OnDirectionEnumChanged() += [this](VirtualDPad::Direction d) { twinDirs.push_back(static_cast<int>(d)); };
    twin->OnTouchEnded() += [this] { log.push_back("twinEnded"); };
    Step();
    dirs.clear();
  }
  // This body runs before the fixture's vectors are destroyed, and the scene goes after them. A
  // listener still attached by then would push into a destroyed vector.
  ~DPadTest() override { pad->Events = {}; }  // the pad resets (and reports) when the scene goes
  engine::UiRect* node = nullptr;
  VirtualDPad* pad = nullptr;
  VirtualDPadHandler* twin = nullptr;
  std::vector<int> dirs, twinDirs;
};

TEST_F(DPadTest, TheDeadZoneAppliesTwiceBeforeADirectionShows) {
  struct Case {
    float right;
    float vectorX;
    VirtualDPad::Direction dir;
  };
  // Half the pad is 100 px and the dead zone 0.2. At 25 px the value is (0.25 - 0.2) / 0.8 =
  // 0.0625, which is compared with 0.2 again, so no direction shows although the raw 0.25 was past
  // the zone. 40 px gives 0.2 / 0.8 = 0.25 and passes both times.
  const std::vector<Case> cases = {{0, 0, VirtualDPad::Direction::None},
                                   {25, 0.0625f, VirtualDPad::Direction::None},
                                   {40, 0.25f, VirtualDPad::Direction::Right}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right);
    script.BeginTouch(0, kCenter);
    Step();
    if (c.right > 0) Move(kCenter + Vector2(c.right, 0));
    EXPECT_NEAR(pad->InputVector().x, c.vectorX, 1e-5f);
    EXPECT_EQ(pad->CurrentDirection(), c.dir);
    EXPECT_EQ(twin->CurrentDirection(), c.dir);
    Up();
  }
  pad->SetDragThreshold(80);
  EXPECT_FLOAT_EQ(pad->Deadzone(), 0.5f);
}

TEST_F(DPadTest, SectorsTieBreaksAndTheirBoundaries) {
  using D = VirtualDPad::Direction;
  auto at = [](float deg) { return Vector2(std::cos(deg * std::numbers::pi_v<float> / 180), std::sin(deg * std::numbers::pi_v<float> / 180)); };
  struct Case {
    Vector2 v;
    VirtualDPad::DirectionMode mode;
    D expected;
  };
  // Equal parts in four-way mode go to the vertical direction. The eight sectors are 45 degrees
  // wide, centred on multiples of 45, and a boundary belongs to the sector it opens: 22.5 is
  // already UpRight, 292.5 DownRight and 337.5 Right.
  const std::vector<Case> cases = {
      {{0.5f, 0.5f}, VirtualDPad::DirectionMode::FourWay, D::Up},
      {{-0.5f, -0.5f}, VirtualDPad::DirectionMode::FourWay, D::Down},
      {at(22.5f), VirtualDPad::DirectionMode::EightWay, D::UpRight},
      {at(337.5f), VirtualDPad::DirectionMode::EightWay, D::Right},
      {at(292.5f), VirtualDPad::DirectionMode::EightWay, D::DownRight},
      {at(180), VirtualDPad::DirectionMode::EightWay, D::Left},
      {{0.1f, 0}, VirtualDPad::DirectionMode::EightWay, D::None},
  };
  for (const Case& c : cases) EXPECT_EQ(DPadTypes::Calculate(c.v, 0.2f, c.mode), c.expected);
  // A diagonal counts as active for the directions it is made of, so UpLeft answers a question
  // about Up.
  EXPECT_TRUE(DPadTypes::IsDirectionActive(D::UpLeft, D::Up));
  EXPECT_FALSE(DPadTypes::IsDirectionActive(D::Down, D::Up));
}

TEST_F(DPadTest, ChangesAnnounceOnceAndDiagonalsShortenDifferently) {
  script.BeginTouch(0, kCenter);
  Step();
  Move(kCenter + Vector2(80, 0));
  Move(kCenter + Vector2(80, 80));
  // Still in the UpRight sector: the vector changes, but no further direction event follows.
  Move(kCenter + Vector2(90, 85));
  EXPECT_EQ(dirs, (std::vector<int>{8, 9}));  // Right, then UpRight once
  EXPECT_EQ(twinDirs, dirs);
  // (90, 85) is past full length on the diagonal.
  EXPECT_NEAR(pad->InputVector().magnitude(), 0.707f, 1e-4f);
  EXPECT_NEAR(twin->InputVector().magnitude(), 1.0f, 1e-4f);
  // Switching to four ways while holding 30 degrees re-decides at once.
  Move(kCenter + Vector2(100 * std::cos(0.5236f), 100 * std::sin(0.5236f)));
  // 30 degrees lies between 22.5 and 67.5, so the eight-way answer is UpRight. In four ways the
  // larger part wins, 0.87 across against 0.5 up, and Right is reported without a new move.
  pad->SetDPadDirectionMode(VirtualDPad::DirectionMode::FourWay);
  EXPECT_EQ(dirs.back(), 8);
  // Leaving ends the touch; the release that follows ends it again.
  log.clear();
  Move({900, 700});
  Up();
  EXPECT_EQ(log, (std::vector<std::string>{"ended", "twinEnded", "ended", "twinEnded"}));
  EXPECT_EQ(dirs.back(), 0);
}

TEST_F(DPadTest, APadWhoseStoredSizeIsZeroReadsNothingInsteadOfDividingByZero) {
  // Stretched over its parent: laid out 200 × 200, with a stored size of zero.
  engine::UiRect& frame = Centered("Frame", {200, 200});
  // Kept inactive while its child is built, so the two pads come alive with their rectangle and
  // parent already in place.
  frame.Owner().SetActive(false);
  engine::UiRect& stretched = Node("Stretched", frame.Transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  VirtualDPad& flat = stretched.Owner().AddComponent<VirtualDPad>();
  VirtualDPadHandler& flatTwin = stretched.Owner().AddComponent<VirtualDPadHandler>();
  frame.Owner().SetActive(true);
  Step();
  script.BeginTouch(0, kCenter);
  Step();
  Move(kCenter + Vector2(80, 0));
  EXPECT_EQ(flat.CurrentDirection(), VirtualDPad::Direction::None);
  EXPECT_EQ(flat.InputVector(), Vector2(0, 0));
  EXPECT_EQ(flatTwin.CurrentDirection(), VirtualDPad::Direction::Right);  // the twin reads the laid-out size
  Up();
}

// ---- lever ----

class LeverTest : public StickScene {
 protected:
  LeverTest() {
    node = &Centered("Throttle", {100, 400});
    lever = &node->Owner().AddComponent<VirtualLever>();
    lever->_returnMode = LeverTypes::ReturnMode::None;
    lever->Events.OnPositionChanged += [this](float p) { log.push_back("pos " + Text(p)); };
    lever->Events.OnSnapped += [this](int i) { log.push_back("snap " + std::to_string(i)); };
    lever->Events.OnMaxLimitReached += [this] { log.push_back("max"); };
    Step();
  }
  // Whole hundredths keep the log readable. Rounding instead of cutting stops float error from
  // turning 0.99 into "98".
  static std::string Text(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))); }
  void Pull(float by, Vector2 from = kCenter) {
    script.BeginTouch(0, from);
    Step();
    Move(from + Vector2(0, by));
    Up();
  }
  engine::UiRect* node = nullptr;
  VirtualLever* lever = nullptr;
};

TEST_F(LeverTest, APullMovesOnlyThePositiveSideAndTheNextDragStartsWhereItEnded) {
  Pull(50);
  EXPECT_FLOAT_EQ(lever->CurrentPosition(), 0.5f);
  // Subtracting 0.4 would give 0.1. A downward drag is measured against the push range, and with
  // none it counts as zero.
  Pull(-40);
  EXPECT_FLOAT_EQ(lever->CurrentPosition(), 0.5f);  // no push range
  Pull(20);
  EXPECT_FLOAT_EQ(lever->CurrentPosition(), 0.7f);
  lever->ResetToInitial();
  EXPECT_FLOAT_EQ(lever->CurrentPosition(), 0.5f);  // the position at the last drag start
}

TEST_F(LeverTest, TheMaximumIsReachedOncePerArrival) {
  lever->SetPositionValue(0);
  log.clear();
  script.BeginTouch(0, kCenter);
  Step();
  // The offset is taken from the press and the position is clamped, so 150 and 160 both mean 1.0
  // and the second raises nothing. Dropping to 0.99 makes the next arrival at the limit count
  // again.
  Move(kCenter + Vector2(0, 150));
  Move(kCenter + Vector2(0, 160));
  Move(kCenter + Vector2(0, 99));
  Move(kCenter + Vector2(0, 120));
  Up();
  EXPECT_EQ(log, (std::vector<std::string>{"max", "pos 100", "pos 99", "max", "pos 100"}));
}

TEST_F(LeverTest, SnappingAtPointNinetyFiveRaisesTheNestedSequence) {
  lever->_useSnapPositions = true;
  lever->SetPositionValue(0);
  log.clear();
  // 0.95 is close enough to the snap point 1.0, index 2. The snap sets the position in a nested
  // call, which raises "max" and "pos 100"; "snap 2" follows, and the outer call reports last,
  // with the value already snapped. Listeners are never told 0.95.
  lever->SetPositionValue(0.95f);
  EXPECT_EQ(log, (std::vector<std::string>{"max", "pos 100", "snap 2", "pos 100"}));
  EXPECT_FLOAT_EQ(lever->CurrentPosition(), 1.0f);
}

TEST_F(LeverTest, ReturnTargetsAndTheCentreGlide) {
  lever->_useSnapPositions = true;
  lever->_returnMode = LeverTypes::ReturnMode::Nearest;
  EXPECT_FLOAT_EQ(lever->GetNearestSnapPosition(0.3f), 0.0f);
  EXPECT_FLOAT_EQ(lever->GetNearestSnapPosition(0.5f), 0.0f);  // a tie goes to the lower index
  lever->_useSnapPositions = false;
  lever->_returnMode = LeverTypes::ReturnMode::Center;
  lever->SetPositionValue(1.0f);
  Run(1.0f);
  // The glide takes off a share of the remaining distance as time passes, so 1 s after 1.0 about
  // e^-1 = 0.368 is left. The margin allows for frame-sized steps.
  EXPECT_NEAR(lever->CurrentPosition(), std::exp(-1.0f), 0.01f);
}

TEST_F(LeverTest, TheTwinIgnoresThePositionBeforeItsDragAndSnapsInListOrder) {
  VirtualLeverHandler& twin = node->Owner().AddComponent<VirtualLeverHandler>();
  twin._returnMode = lever->_returnMode = LeverTypes::ReturnMode::None;
  Pull(60);
  EXPECT_FLOAT_EQ(twin.CurrentPosition(), 0.6f);
  Pull(10);  // one script for both: the full lever adds to where it was, the twin does not
  EXPECT_FLOAT_EQ(lever->CurrentPosition(), 0.7f);
  EXPECT_FLOAT_EQ(twin.CurrentPosition(), 0.1f);
  twin._useSnapPositions = true;
  // Both points are within reach of 0.04, one at a distance of 0.04 and the other at 0.01. The
  // earlier entry wins, so the order in which the list is filled matters.
  twin._snapPositions = {0.0f, 0.05f};
  twin.SetPositionValue(0.04f);
  Step();
  EXPECT_FLOAT_EQ(twin.CurrentPosition(), 0.0f);  // the first point in list order, not the nearer 0.05
  EXPECT_EQ(twin.HandleOffset(), Vector2(0, 0));
}

TEST_F(LeverTest, TheVisualControllerPlacesTheHandleOncePerFrame) {
  Object& handleObject = Object::Create("Handle", node->Transform());
  engine::UiRect& handle = handleObject.AddComponent<engine::UiRect>();
  // Switched off while the controller is added, so that its handle is set before it first runs.
  node->Owner().SetActive(false);
  auto& visual = node->Owner().AddComponent<LeverVisualController>();
  visual._leverHandle = engine::HandleOf(handle);
  node->Owner().SetActive(true);
  lever->SetPositionValue(0.5f);
  EXPECT_EQ(handle.anchoredPosition(), Vector2(0, 0));  // moved at the end of the frame
  Step();
  EXPECT_EQ(handle.anchoredPosition(), Vector2(0, 50));
  struct Case {
    LeverTypes::LeverAxis axis;
    float position, pull, push;
    Vector2 expected;
  };
  // The diagonal axis turns a 100 px offset into 70.7 px each way. In the other rows a negative
  // position is scaled by the push range: -0.5 of 0 gives nothing, -0.5 of 40 gives -20.
  const float d = 100 * std::cos(std::numbers::pi_v<float> / 4);
  for (const Case& c : std::vector<Case>{{LeverTypes::LeverAxis::Both, 1, 100, 0, {d, d}},
                                         {LeverTypes::LeverAxis::Vertical, -0.5f, 100, 0, {0, 0}},
                                         {LeverTypes::LeverAxis::Horizontal, -0.5f, 100, 40, {-20, 0}}}) {
    const Vector2 got = LeverTypes::CalculateHandleOffset(c.axis, c.position, c.pull, c.push);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
  }
}

TEST_F(LeverTest, ControllersWithoutALeverSayWhyAndSwitchOff) {
  // Created before the components, since their errors are logged while they are being added; no
  // frame runs in this test. Both messages say that no VirtualLever component was found.
  engine::LogCapture capture;
  Object& lone = Object::Create("Lone");
  auto& audio = lone.AddComponent<LeverAudioController>();
  auto& visual = lone.AddComponent<LeverVisualController>();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "LeverAudioController: Không tìm thấy VirtualLever component!"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "LeverVisualController: Không tìm thấy VirtualLever component!"));
  EXPECT_FALSE(audio.Enabled());
  EXPECT_FALSE(visual.Enabled());
}

}  // namespace
