// The virtual button, its lean twin on the same script, and its look and sound strategies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "input/controls/ButtonHandlers.h"
#include "input/controls/VirtualButton.h"
#include "input/controls/tests/ControlTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::UI;
using controlstest::Vector2;
using controlstest::Vector3;

class ButtonTest : public controlstest::ControlScene {
 protected:
  ButtonTest() {
    node = &Box("Jump", 100, 100, 200, 200);
    image = &node->Owner().AddComponent<engine::UiImage>();
    button = &node->Owner().AddComponent<VirtualButton>();
    twin = &node->Owner().AddComponent<VirtualButtonHandler>();
    button->Events.OnPressed += [this] { Note("pressed"); };
    button->Events.OnReleased += [this] { Note("released"); };
    button->Events.OnHold += [this] { Note("hold"); };
    button->Events.OnHolding += [this] { Note("holding"); };
    button->OnTap() += [this](const std::shared_ptr<TapData>& d) {
      Note("tap");
      tap = *d;
      tapInput = *d->InputData;
    };
    twin->OnPressed() += [this] { TwinNote("pressed"); };
    twin->OnReleased() += [this] { TwinNote("released"); };
    twin->OnHold() += [this] { TwinNote("hold"); };
    twin->OnHolding() += [this](float held) {
      TwinNote("holding");
      twinHeld.push_back(held);
    };
    Step(kStep);
  }
  static constexpr float kStep = 1.0f / 16.0f;
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Ticks())); }
  void TwinNote(const std::string& what) { twinLog.push_back(what + "@" + std::to_string(Ticks())); }
  int Ticks() const { return static_cast<int>((Now() - pressedAt) / kStep + 0.5f); }
  void Press(Vector2 at = {200, 200}) {
    script.BeginTouch(0, at);
    Step(kStep);
    pressedAt = Now();
    log.clear();
    twinLog.clear();
    Note("pressed");
    TwinNote("pressed");
  }
  void Hold(int steps) {
    for (int i = 0; i < steps; ++i) Step(kStep);
  }
  void Release(float after = kStep) {
    script.EndTouch(0);
    Step(after);
  }

  engine::UiRect* node = nullptr;
  engine::UiImage* image = nullptr;
  VirtualButton* button = nullptr;
  VirtualButtonHandler* twin = nullptr;
  TapData tap;
  InputData tapInput;
  std::vector<std::string> twinLog;
  std::vector<float> twinHeld;
  float pressedAt = 0;
};

TEST_F(ButtonTest, APressOfAtMostPointThreeSecondsIsATap) {
  struct Case {
    float hold;
    bool tap;
  };
  // The limit first, while the clock is small enough to keep 0.3 s exact in float.
  for (const Case& c : std::vector<Case>{{0.3f, true}, {0.31f, false}, {0.1f, true}, {0.5f, false}}) {
    SCOPED_TRACE(c.hold);
    script.BeginTouch(0, {180, 220});
    Step(kStep);
    log.clear();
    Release(c.hold);
    const bool tapped = std::any_of(log.begin(), log.end(), [](const std::string& s) { return s.rfind("tap", 0) == 0; });
    EXPECT_EQ(tapped, c.tap);
    if (c.tap) {
      EXPECT_EQ(tap.TapCount, 1);
      EXPECT_FLOAT_EQ(tap.TapDuration, c.hold);
      EXPECT_EQ(tapInput.FingerID, -1);
      EXPECT_EQ(tapInput.ScreenPosition, Vector2(180, 220));
    }
    Step(kStep);
  }
}

// One script through both buttons: a 1 s press with the hold and its repeats.
TEST_F(ButtonTest, TheFullButtonAndItsTwinOnOneHoldScript) {
  for (auto* b : {&button->_detectHold, &twin->_detectHold, &button->_continuousHold, &twin->_continuousHold}) *b = true;
  button->_holdInterval = twin->_holdInterval = 0.125f;
  Press();
  Hold(16);
  Release();
  // The full button's repeats follow the hold by one interval; the twin's are timed from
  // the press, so its first repeat comes with the hold. Neither 1 s press is a tap.
  EXPECT_EQ(log, (std::vector<std::string>{"pressed@0", "hold@8", "holding@10", "holding@12", "holding@14",
                                           "holding@16", "released@17"}));
  EXPECT_EQ(twinLog, (std::vector<std::string>{"pressed@0", "hold@8", "holding@8", "holding@10", "holding@12",
                                               "holding@14", "holding@16", "released@17"}));
  EXPECT_FLOAT_EQ(twinHeld.front(), 0.5f);  // the twin's repeat carries the seconds held
  EXPECT_FLOAT_EQ(twinHeld.back(), 1.0f);
}

TEST_F(ButtonTest, AQuickPressSlidingOffReleasesOnExitAndTapsAtThePressPoint) {
  Press({150, 150});
  script.MoveTouch(0, {600, 600});
  Step(kStep);
  EXPECT_EQ(log, (std::vector<std::string>{"pressed@0", "released@1", "tap@1"}));
  EXPECT_EQ(tapInput.ScreenPosition, Vector2(150, 150));
  EXPECT_EQ(twinLog, (std::vector<std::string>{"pressed@0", "released@1"}));  // the twin: no tap
  Release();
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(twinLog.size(), 2u);
}

TEST_F(ButtonTest, DisablingAPressedButtonClearsItQuietlyAndShowsTheDisabledLook) {
  Press();
  button->SetInteractable(false);
  EXPECT_FALSE(button->IsPressed());
  Hold(128);  // the default transition approaches at a rate of 1 per second
  EXPECT_NEAR(image->color.r, 0.5f, 0.01f);
  EXPECT_NEAR(image->color.a, 0.5f, 0.01f);
  button->SetInteractable(true);
  Hold(128);
  EXPECT_NEAR(image->color.r, 1.0f, 0.01f);
  Release();
  EXPECT_EQ(log, std::vector<std::string>{"pressed@0"});  // no release event
  button->SetTapThreshold(20.0f);
  EXPECT_FLOAT_EQ(button->_holdDuration, 10.0f);
}

TEST_F(ButtonTest, ASecondPressRestartsThePressAndTimeStoppedHoldsTheTiming) {
  button->_detectHold = true;
  Press();
  Hold(4);
  script.BeginTouch(1, {220, 220});
  Step(kStep);
  EXPECT_EQ(std::count(log.begin(), log.end(), "pressed@5"), 1);
  engine::Time::SetTimeScale(0.0f);
  for (int i = 0; i < 40; ++i) Step(kStep);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("hold", 0) == 0; }), 0);
  engine::Time::SetTimeScale(1.0f);
  Hold(8);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("hold@", 0) == 0; }), 1);
  script.EndTouch(1);
  Release();
}

TEST_F(ButtonTest, AButtonWithoutAnImageLogsAndSwitchesItselfOff) {
  engine::LogCapture capture;
  engine::Object& bare = engine::Object::Create("Bare", canvas->Transform());
  bare.AddComponent<engine::UiRect>();
  VirtualButton& b = bare.AddComponent<VirtualButton>();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[VirtualButton] Image component không tìm thấy trên Bare!"));
  EXPECT_FALSE(b.Enabled());
}

// ---- the strategies ----

class ButtonVisualTest : public controlstest::ControlScene {
 protected:
  ButtonVisualTest() {
    node = &Box("B", 0, 0, 100, 100);
    image = &node->Owner().AddComponent<engine::UiImage>();
    image->sprite = "idle";
    visual = std::make_unique<ButtonVisualHandler>(engine::HandleOf(*image), engine::HandleOf(*node));
  }
  engine::UiRect* node = nullptr;
  engine::UiImage* image = nullptr;
  std::unique_ptr<ButtonVisualHandler> visual;
};

TEST_F(ButtonVisualTest, APressedSpriteCarriesTheLookAndTheTintEasesBackToTheOriginal) {
  visual->Configure("", "pressed", "", {0.8f, 0.8f, 0.8f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, 0.95f, 0.1f);
  image->color = {0.9f, 0.9f, 0.9f, 1};  // mid-way from an earlier state
  visual->ApplyPressedState();
  EXPECT_EQ(image->sprite, "pressed");
  visual->UpdateTransition(0.5f);  // t = 0.1 × 10 × 0.5 = 0.5
  EXPECT_NEAR(image->color.r, 0.95f, 1e-5f);  // towards the original white, not the pressed grey
  EXPECT_NEAR(node->localScale().x, 0.975f, 1e-5f);
  EXPECT_TRUE(visual->IsTransitioning());
  visual->UpdateTransition(0.0f);  // time stopped: no progress
  EXPECT_NEAR(image->color.r, 0.95f, 1e-5f);
  visual->UpdateTransition(1.0f);  // t reaches 1: lands on the goal and ends
  EXPECT_FALSE(visual->IsTransitioning());
  EXPECT_EQ(image->color, engine::Color::white());
  EXPECT_FLOAT_EQ(node->localScale().x, 0.95f);
  // Without a normal sprite, the normal state leaves the pressed sprite in place.
  visual->ApplyNormalState();
  EXPECT_EQ(image->sprite, "pressed");
}

TEST_F(ButtonVisualTest, TheTransitionEndsOnlyWhenScaleAndColourAreBothThere) {
  visual->Configure("", "", "", {0.8f, 0.8f, 0.8f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, 1.0f, 0.1f);
  visual->ApplyPressedState();  // scale already at its goal, the colour is not
  visual->UpdateTransition(0.1f);
  EXPECT_TRUE(visual->IsTransitioning());
  EXPECT_FLOAT_EQ(ButtonVisualHandler::ColorDistance({1, 1, 1, 1}, {0.5f, 1, 1, 0.5f}), 1.0f);
  ButtonAudioHandler audio{engine::Handle<engine::AudioSource>()};
  audio.ConfigureVolumes(-1.0f, 2.0f, 0.5f);
  EXPECT_FLOAT_EQ(audio.PressVolume(), 0.0f);
  EXPECT_FLOAT_EQ(audio.ReleaseVolume(), 1.0f);
  EXPECT_FALSE(audio.IsValid());
  audio.PlayHoldSound();  // no source, no clip: nothing, no failure
}

}  // namespace
