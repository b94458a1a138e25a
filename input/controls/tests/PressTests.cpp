// Presses that last: long tap, hold, and the pointer hovering; plus the gesture base's
// shared visuals and conversions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "engine/window/Cursor.h"
#include "input/controls/UIHoldHandler.h"
#include "input/controls/UIHoverHandler.h"
#include "input/controls/UILongTapHandler.h"
#include "input/controls/UITapHandler.h"
#include "engine/log/Log.h"
#include "input/controls/tests/ControlTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::UI;
using controlstest::Vector2;
using controlstest::Vector3;
using engine::Object;

// Completion and cancellation both go into the scene's log, so comparing the whole log checks the
// order of the outcomes and also that none came twice.
class LongTapTest : public controlstest::ControlScene {
 protected:
  LongTapTest() {
    node = &Box("Card", 100, 100, 200, 200);
    lt = &node->Owner().AddComponent<UILongTapHandler>();
    lt->Events.OnLongTapProgress += [this](float p) { progress.push_back(p); };
    lt->Events.OnLongTapCompleted += [this] { log.push_back("completed"); };
    lt->Events.OnLongTapCancelled += [this] { log.push_back("cancelled"); };
    lt->OnLongTap() += [this](const std::shared_ptr<LongTapData>& d) { data = d; };
    Step();
  }
  engine::UiRect* node = nullptr;
  UILongTapHandler* lt = nullptr;
  std::vector<float> progress;
  std::shared_ptr<LongTapData> data;
};

TEST_F(LongTapTest, AStillPressCompletesWithProgressVibrationAndScale) {
  const Vector3 rest = node->localScale();
  Down({200, 200});
  Run(0.8125f);
  EXPECT_EQ(log, (std::vector<std::string>{"completed"}));
  // Forty reports in 0.8 s is one every 20 ms or faster, so progress has to be reported steadily.
  // Asserted first because back() on an empty vector is undefined.
  ASSERT_GE(progress.size(), 40u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(DeviceVibration::Count(), 1);
  EXPECT_NEAR(node->localScale().x, rest.x * 1.1f, 1e-5f);
  ASSERT_TRUE(data);
  EXPECT_NEAR(data->HoldDuration, 0.8f, kFrame);
  EXPECT_FALSE(data->HasMoved);
  EXPECT_EQ(data->InputData->ScreenPosition, Vector2(200, 200));
  Up();
  EXPECT_EQ(log, (std::vector<std::string>{"completed"}));  // no cancel after completion
  EXPECT_EQ(node->localScale(), rest);
}

TEST_F(LongTapTest, MovingReleasingOrLeavingEarlyCancels) {
  struct Case {
    const char* name;
    float moveBy;  // pixels, after 0.25 s
    bool cancelOnExit;
    bool releaseEarly;
    bool completes;
  };
  // The limit is 20 px in the first three rows: 25 px breaks it, 15 px does not. A surviving press
  // lasts 0.25 + 0.25 + 0.5 = 1 s, enough to complete before the release. The last two rows go to
  // x = 500, off the box, and differ in the exit flag alone.
  const std::vector<Case> cases = {
      {"moved 25 px", 25, true, false, false},
      {"moved 15 px", 15, true, false, true},
      {"released at 0.5 s", 0, true, true, false},
      {"left, cancelling on exit", 300, true, false, false},
      {"left, not cancelling on exit", 300, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lt->_cancelOnExit = c.cancelOnExit;
    // Under the 20 px limit a 300 px move would cancel by distance, whatever the exit flag says. A
    // limit of 1000 leaves the exit rule to decide those rows.
    lt->_maxMovementDistance = c.moveBy >= 300 ? 1000.0f : 20.0f;
    log.clear();
    Down({200, 200});
    Run(0.25f);
    if (c.moveBy != 0) Move({200 + c.moveBy, 200});
    Run(0.25f);
    if (c.releaseEarly) Up();
    Run(0.5f);
    // Exactly one entry, so the time that follows a cancel must neither repeat it nor let the
    // press complete after all.
    EXPECT_EQ(log, (std::vector<std::string>{c.completes ? "completed" : "cancelled"}));
    if (!c.releaseEarly) Up();
    Run(0.1f);
    EXPECT_FALSE(lt->IsHolding());
  }
}

TEST_F(LongTapTest, ScaleProgressAndFloors) {
  lt->_progressType = UILongTapHandler::ProgressType::Scale;
  lt->_longTapDuration = 0.75f;
  const Vector3 rest = node->localScale();
  Down({200, 200});
  // Progress is 0.375 / 0.75 = 0.5, and half of the 10 % growth gives the factor 1.05.
  Run(0.375f);  // half the duration
  EXPECT_NEAR(node->localScale().x, rest.x * 1.05f, 1e-4f);
  // The 0.375 s already held is longer than the new 0.1 s, but no frame runs before
  // DisableGesture, so the press is still open there and ends as cancelled.
  lt->SetLongTapDuration(0.05f);
  EXPECT_FLOAT_EQ(lt->_longTapDuration, 0.1f);
  lt->DisableGesture();
  EXPECT_EQ(log, (std::vector<std::string>{"cancelled"}));
  EXPECT_EQ(node->localScale(), rest);
}

// The handler reports through plain events and through events that carry HoldData. Both write to
// one log, which lets a test check the order between them, such as "started" before "began".
// Progress reports are counted instead, as they would flood the log.
class HoldTest : public controlstest::ControlScene {
 protected:
  HoldTest() {
    node = &Box("Pad", 100, 100, 300, 300);
    hold = &node->Owner().AddComponent<UIHoldHandler>();
    hold->Events.OnHoldStartedEvent += [this] { log.push_back("started"); };
    hold->Events.OnHoldProgressEvent += [this](float) { ++progressEvents; };
    hold->Events.OnHoldCompletedEvent += [this] { log.push_back("completed"); };
    hold->Events.OnHoldCanceledEvent += [this] { log.push_back("canceled"); };
    hold->OnHoldBegan() += [this](const std::shared_ptr<HoldData>& d) { Keep("began", d); };
    hold->OnHolding() += [this](const std::shared_ptr<HoldData>&) { ++holding; };
    hold->OnHoldEnded() += [this](const std::shared_ptr<HoldData>& d) { Keep("ended", d); };
    hold->OnHoldCanceled() += [this](const std::shared_ptr<HoldData>& d) { Keep("canceledData", d); };
    Step();
  }
  void Keep(const char* what, const std::shared_ptr<HoldData>& d) {
    log.push_back(what);
    last = d;
  }
  engine::UiRect* node = nullptr;
  UIHoldHandler* hold = nullptr;
  int progressEvents = 0, holding = 0;
  std::shared_ptr<HoldData> last;
};

TEST_F(HoldTest, BeganEveryFrameThenEndedAfterTheDuration) {
  Down({200, 200});
  EXPECT_EQ(log, (std::vector<std::string>{"started", "began"}));
  Run(1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"started", "began", "completed", "ended"}));
  EXPECT_EQ(progressEvents, holding);
  EXPECT_GE(holding, 60);
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->IsCompleted);
  EXPECT_FLOAT_EQ(last->Progress, 1.0f);
  EXPECT_FALSE(last->IsHolding);
  EXPECT_EQ(DeviceVibration::Count(), 1);
  // A second press before the release is ignored; the release resets quietly.
  Down({210, 200}, 1);
  // Pointer 1 went down while pointer 0 still held the pad. The count of four shows that it
  // neither started a new hold nor disturbed the finished one.
  EXPECT_EQ(log.size(), 4u);
  Up(1);
  Up();
  EXPECT_EQ(log.size(), 4u);
  EXPECT_FALSE(hold->IsCompleted());
}

TEST_F(HoldTest, DriftingOrLeavingCancelsWithTheProgressReached) {
  struct Case {
    const char* name;
    Vector2 to;
    bool cancelOnExit;
    const char* outcome;
  };
  // Distances count from the press at (200, 200) against a limit of 50 px: 60 cancels, while 40
  // does not and completes within its 0.5 + 0.75 = 1.25 s. The last row ends at x = 600, outside
  // the pad, with the limit lifted so that leaving decides.
  const std::vector<Case> cases = {
      {"drifted 60 px", {260, 200}, true, "canceled"},
      {"drifted 40 px", {240, 200}, true, "completed"},
      {"left, cancelling", {600, 200}, true, "canceled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hold->_cancelOnExit = c.cancelOnExit;
    hold->_maxMoveDistance = c.to.x > 500 ? 1000.0f : 50.0f;
    log.clear();
    Down({200, 200});
    Run(0.5f);
    Move(c.to);
    Run(0.75f);
    // Entries 0 and 1 are "started" and "began", which makes index 2 the outcome. The assertion
    // stops the test before an index past the end.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[2], c.outcome);
    if (std::string(c.outcome) == "canceled") {
      EXPECT_FALSE(last->IsCompleted);
      // Half of the 1 s duration has passed, plus a frame for the step that delivers the move; the
      // margin allows two frames either way.
      EXPECT_NEAR(last->Progress, 0.5f + kFrame, 2 * kFrame);
    }
    Up();
    Step();
  }
  hold->SetHoldThreshold(0.0f);
  EXPECT_FLOAT_EQ(hold->_holdDuration, 0.1f);
}

// ---- hover ----

class HoverTest : public controlstest::ControlScene {
 protected:
  // The mouse is parked at (20, 20), outside the item, and one frame has seen it there, so the
  // first Enter is a real crossing.
  HoverTest() {
    script.SetMousePresent(true);
    node = &Box("Item", 100, 100, 200, 200);
    tip = &Object::Create("Tooltip");
    hover = &node->Owner().AddComponent<UIHoverHandler>();
    hover->SetTooltip(engine::HandleOf(*tip));
    hover->Events.OnHoverEnter += [this] { log.push_back("enter"); };
    hover->OnHoverEnterEvent() += [this] { log.push_back("enterEvent"); };
    hover->Events.OnHoverTriggered += [this] { log.push_back("triggered@" + std::to_string(Frame())); };
    hover->OnHoverTriggeredEvent() += [this] { log.push_back("triggeredEvent"); };
    hover->Events.OnHoverExit += [this] { log.push_back("exit"); };
    script.MouseMove({20, 20});
    Step();
  }
  // The cursor is static state that outlives the scene. Resetting it here also covers a test that
  // stops at a failed assertion with a custom cursor set.
  ~HoverTest() override { engine::Cursor::SetDefault(); }
  // Adding 0.5 before the cast rounds to the nearest frame, so float error cannot turn 6.98 frames
  // into 6.
  int Frame() const { return static_cast<int>((Now() - enteredAt) / kFrame + 0.5f); }
  void Enter() {
    script.MouseMove({200, 200});
    Step();
    // Set after the step, so events raised within the entering step still see the previous time.
    // The frame number in "triggered@" is therefore meaningful with a delay, but not when the
    // delay is zero.
    enteredAt = Now();
  }
  void Leave() {
    script.MouseMove({20, 20});
    Step();
  }
  engine::UiRect* node = nullptr;
  Object* tip = nullptr;
  UIHoverHandler* hover = nullptr;
  float enteredAt = 0;
};

TEST_F(HoverTest, EnterAtOnceTriggeredAfterItsDelayTooltipAfterItsOwn) {
  const Vector3 rest = node->localScale();
  Enter();
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "enterEvent"}));
  EXPECT_FALSE(tip->ActiveSelf());
  Run(0.125f);
  ASSERT_EQ(log.size(), 4u);
  // rfind with position 0 can match at the start alone, which makes it a prefix test. The prefix
  // has ten characters, hence substr(10) for the frame number.
  EXPECT_EQ(log[2].rfind("triggered@", 0), 0u);
  EXPECT_NEAR(std::stoi(log[2].substr(10)) * kFrame, 0.1f, 1.5f * kFrame);
  Run(0.125f);
  EXPECT_NEAR(node->localScale().x, rest.x * 1.1f, 1e-4f);  // the 0.2 s scale tween is done
  EXPECT_FALSE(tip->ActiveSelf());
  Run(0.25f);
  EXPECT_TRUE(tip->ActiveSelf());  // 0.5 s after entering
  Leave();
  EXPECT_EQ(log.back(), "exit");
  EXPECT_FALSE(tip->ActiveSelf());
}

TEST_F(HoverTest, LeavingEarlyOrDisablingRaisesNothingLate) {
  Enter();
  Run(0.03125f);
  Leave();
  // Outlasts both the 0.1 s trigger delay and the 0.5 s tooltip delay, so a timer that survived
  // the exit would show itself.
  Run(0.75f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "enterEvent", "exit"}));
  EXPECT_FALSE(tip->ActiveSelf());

  // No delay: the triggered events follow the enter events in the same call.
  log.clear();
  hover->SetHoverDelay(-1.0f);
  EXPECT_FLOAT_EQ(hover->HoverDelay(), 0.0f);
  Enter();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[3], "triggeredEvent");

  // Disabling while hovered restores the scale at once, without an exit.
  const Vector3 rest = hover->OriginalScale();
  // Lets the 0.2 s scale tween finish first. On an item still at its rest scale the equality below
  // would prove nothing.
  Run(0.25f);
  log.clear();
  hover->engine::Component::SetEnabled(false);  // the component, not the gesture switch
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(node->localScale(), rest);
  hover->SetHoverScale(3.0f);
  EXPECT_FLOAT_EQ(hover->HoverScale(), 2.0f);
}

TEST_F(HoverTest, TheHoverCursorIsTheSpriteAndLeavingRestoresTheDefault) {
  auto texture = std::make_shared<engine::Texture2D>(8, 8);
  texture->SetPixel(2, 3, engine::Color(1, 0, 0, 1));
  auto atlas = std::make_shared<engine::UiSpriteAtlas>();
  atlas->name = "CursorAtlas";
  atlas->texture = texture;
  auto sprite = std::make_shared<engine::UiSprite>();
  sprite->name = "hand";
  sprite->texture = texture;
  // The rectangle starts at (2, 2) in the texture, so the red pixel at (2, 3) becomes column 0,
  // row 1 of the 4 × 4 cursor image. Rows are stored one after another, which puts it at index 1 *
  // 4 + 0 = 4.
  sprite->rect = engine::Rect(2, 2, 4, 4);
  atlas->sprites.push_back(sprite);
  engine::UiAtlases::Register(atlas);
  hover->_changeCursor = true;
  hover->_hoverCursor = "hand";
  hover->_cursorHotspot = {1, 2};

  ASSERT_FALSE(engine::Cursor::IsCustom());
  Enter();
  ASSERT_TRUE(engine::Cursor::IsCustom());
  const engine::Cursor::Image& image = engine::Cursor::Current();
  EXPECT_EQ(image.width, 4);
  EXPECT_EQ(image.height, 4);
  EXPECT_EQ(image.hotspot, Vector2(1, 2));
  EXPECT_EQ(image.pixels[1 * 4 + 0], engine::Color32(255, 0, 0, 255));  // texture pixel (2, 3)
  Leave();
  EXPECT_FALSE(engine::Cursor::IsCustom());
  // The atlas registry is static too; clearing it keeps "CursorAtlas" out of later tests.
  engine::UiAtlases::Clear();
}

// ---- the gesture base ----

class BaseTest : public controlstest::ControlScene {};

TEST_F(BaseTest, DisablingTweensBackAndTintReturns) {
  engine::UiRect& node = Box("Button", 100, 100, 200, 200);
  UITapHandler& tap = node.Owner().AddComponent<UITapHandler>();
  tap._enableColorTint = true;
  Step();
  const engine::Color rest = tap.OriginalColor();
  Down({200, 200});
  Run(0.125f);
  EXPECT_NEAR(node.localScale().x, 0.95f, 1e-5f);
  EXPECT_NEAR(node.Owner().GetComponent<engine::Graphic>()->color.r, 0.8f, 1e-5f);
  // The finger is still down here, so the return to the rest scale and colour comes from the
  // disabling and not from a release.
  tap.DisableGesture();
  Run(0.125f);
  EXPECT_NEAR(node.localScale().x, 1.0f, 1e-5f);
  EXPECT_EQ(node.Owner().GetComponent<engine::Graphic>()->color, rest);
  EXPECT_FALSE(tap.ScaleTweenRunning());
  // Two quick activations leave one tween towards the same target.
  tap.ApplyActiveVisuals();
  // The second call must replace or keep the running tween. Two tweens at work on one scale could
  // leave it somewhere other than 0.95.
  tap.ApplyActiveVisuals();
  EXPECT_TRUE(tap.ScaleTweenRunning());
  Run(0.125f);
  EXPECT_NEAR(node.localScale().x, 0.95f, 1e-5f);
  // An overlay canvas converts a screen point to (x, y, 0).
  EXPECT_EQ(tap.ScreenToWorldPoint({12, 34}), Vector3(12, 34, 0));
  Up();
}

TEST_F(BaseTest, AMissingRectangleIsLoggedOnceWithTheClassAndObject) {
  // Must exist before the component is added, because the message is logged during AddComponent;
  // no frame runs in this test.
  engine::LogCapture capture;
  Object& bare = Object::Create("Bare");
  bare.AddComponent<UITapHandler>();
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].message.rfind("[UITapHandler] Bare: ", 0), 0u);
}

}  // namespace
