#include <gtest/gtest.h>

#include "core/Signals.h"
#include "ui/screens/panels/GameplayHud.h"
#include "ui/screens/panels/LevelIntroCard.h"
#include "ui/screens/panels/tests/PanelTestScene.h"

namespace {

using namespace Quorvel;
using engine::Object;
using Level::LevelDifficulty;
using Signals::PresentCause;
using UI::GameplayHud;
using UI::LevelIntroCard;

class IntroCardTest : public paneltest::PanelScene {
 protected:
  GameplayHud& Build() {
    Object& o = Object::Create("Hud", canvas->Transform());
    o.SetActive(false);
    o.AddComponent<engine::UiRect>().SetAnchors({0, 0}, {1, 1});
    GameplayHud& h = o.AddComponent<GameplayHud>();
    h.CanvasGroup = engine::HandleOf(o.AddComponent<engine::CanvasGroup>());
    h.levelText = Add<engine::UiText>("Level", o, {0.5f, 1}, {0.5f, 1}, {300, 80});
    o.SetActive(true);
    rt.Step(paneltest::Frame);
    sub = h.levelIntroCard->Landed().Listen([this] { ++landings; });
    return h;
  }
  int landings = 0;
  engine::Subscription sub;
};

TEST_F(IntroCardTest, PlaysForItsCausesAndLandsAfterSlamHoldAndFlight) {
  GameplayHud& hud = Build();
  LevelIntroCard& card = *hud.levelIntroCard;
  struct Case {
    PresentCause cause;
    bool plays;
  };
  for (const Case& c : {Case{PresentCause::Replay, false}, Case{PresentCause::Direct, false},
                        Case{PresentCause::Unknown, false}, Case{PresentCause::NextLevel, true}}) {
    bus.Publish(Signals::LevelLoadedSignal(4, 3, 5, LevelDifficulty::SuperHard));
    StepFor(0.6);
    bus.Publish(Signals::LevelPresentedSignal(4, c.cause));
    EXPECT_EQ(card.IsPlaying(), c.plays) << static_cast<int>(c.cause);
  }
  EXPECT_EQ(hud.levelText->color.a, 0.0f);  // the real label hides while the card plays
  EXPECT_EQ(card.difficultyLine->text, "SUPER HARD!");
  EXPECT_EQ(card.title->text, "Level 4");
  int frames = 0;  // absolute times, so frame rounding never drifts
  auto stepTo = [&](double at) {
    const int target = static_cast<int>(at * 60.0 + 0.5);
    StepFrames(target - frames);
    frames = target;
  };
  stepTo(0.18);
  EXPECT_EQ(card.Impacts(), 0);
  stepTo(0.22);
  EXPECT_EQ(card.Impacts(), 1);  // the slam's impact at 0.2 s
  // The difficulty line's shake ends at 0.76 s; the 0.5 s hold follows, then the 0.4 s flight.
  stepTo(1.20);
  EXPECT_FALSE(card.IsFlying());
  stepTo(1.30);
  EXPECT_TRUE(card.IsFlying());
  stepTo(1.62);
  EXPECT_EQ(landings, 0);
  stepTo(1.72);
  EXPECT_EQ(landings, 1);
  EXPECT_FALSE(card.IsPlaying());
  EXPECT_EQ(hud.levelText->color.a, 1.0f);
}

TEST_F(IntroCardTest, TotalSecondsIsWhenTheCardLands) {
  struct Case {
    LevelDifficulty difficulty;
    bool showDifficulty;
    float total;  // with the default timings
  };
  const Case cases[] = {
      {LevelDifficulty::Normal, true, 1.38f},     // slam 0.2, punch 0.28, hold 0.5, flight 0.4
      {LevelDifficulty::Hard, true, 1.66f},       // the line's shake ends 0.56 s after the impact
      {LevelDifficulty::SuperHard, true, 1.66f},
      {LevelDifficulty::Hard, false, 1.38f},      // no line: as a Normal level
  };
  GameplayHud& hud = Build();
  LevelIntroCard& card = *hud.levelIntroCard;
  int level = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.difficulty) * 10 + c.showDifficulty);
    hud.levelIntro.showDifficulty = c.showDifficulty;
    EXPECT_NEAR(hud.levelIntro.TotalSeconds(c.difficulty), c.total, 1e-4f);
    bus.Publish(Signals::LevelLoadedSignal(level, 3, 5, c.difficulty));
    StepFor(0.6);
    const int before = landings;
    bus.Publish(Signals::LevelPresentedSignal(level++, PresentCause::NextLevel));
    ASSERT_TRUE(card.IsPlaying());
    int frames = 0;
    while (landings == before && frames < 300) {
      StepFrames(1);
      ++frames;
    }
    ASSERT_EQ(landings, before + 1);
    // Landed in the frame that crossed the total.
    EXPECT_NEAR(frames / 60.0, c.total, 1.5 / 60.0);
  }
}

TEST_F(IntroCardTest, AShotHurriesTheSlamIntoAShortFlight) {
  GameplayHud& hud = Build();
  LevelIntroCard& card = *hud.levelIntroCard;
  bus.Publish(Signals::LevelLoadedSignal(2, 3, 5, LevelDifficulty::Normal));
  StepFor(0.6);
  bus.Publish(Signals::LevelPresentedSignal(2, PresentCause::FromMenu));
  ASSERT_TRUE(card.IsPlaying());
  EXPECT_FALSE(card.difficultyLine->Owner().ActiveSelf());  // a Normal level has no line
  StepFor(0.05);
  bus.Publish(Signals::ShotFiredSignal());
  EXPECT_EQ(card.Impacts(), 1);  // the pending impact fires
  EXPECT_TRUE(card.IsFlying());
  StepFor(0.25);  // hurried flight: 0.2 s
  EXPECT_EQ(landings, 1);

  // A new level cancels a running card without a landing and shows the label again.
  bus.Publish(Signals::LevelPresentedSignal(2, PresentCause::NextLevel));
  ASSERT_TRUE(card.IsPlaying());
  bus.Publish(Signals::LevelLoadedSignal(3, 3, 5, LevelDifficulty::Normal));
  EXPECT_FALSE(card.IsPlaying());
  EXPECT_EQ(hud.levelText->color.a, 1.0f);
  StepFor(1.5);
  EXPECT_EQ(landings, 1);
}

TEST(IntroLayout, RelativeScaleAndCentring) {
  const engine::Vector3 s = UI::LevelIntroLayout::RelativeScale({2, 3, 4}, {1, 0, 2});
  EXPECT_EQ(s, engine::Vector3(2, 1, 2));
  const engine::Vector3 p = UI::LevelIntroLayout::CenteredLocalPosition({10, 20}, 160, {4, 2}, 2);
  EXPECT_EQ(p, engine::Vector3(2, 176, 0));
}

}  // namespace

#include "tutorial/contracts/ITutorialHudAnchors.h"

namespace {

// The tutorial reads the display through its anchors; a playing card keeps it unsettled.
TEST_F(IntroCardTest, TutorialAnchorsWaitForTheCardAndGoWithTheDisplay) {
  GameplayHud& hud = Build();
  Tutorial::ITutorialHudAnchors* anchors = nullptr;
  ASSERT_TRUE(Core::GameServices::TryGet(anchors));
  EXPECT_EQ(anchors, static_cast<Tutorial::ITutorialHudAnchors*>(&hud));
  bus.Publish(Signals::LevelLoadedSignal(4, 3, 5, LevelDifficulty::Normal));
  StepFor(0.6);
  EXPECT_TRUE(anchors->IsSettled());
  bus.Publish(Signals::LevelPresentedSignal(4, PresentCause::NextLevel));
  StepFor(0.7);  // the choreography is over, the card still flies
  ASSERT_TRUE(hud.levelIntroCard->IsPlaying());
  EXPECT_FALSE(hud.IsChoreographyPlaying());
  EXPECT_FALSE(anchors->IsSettled());
  bus.Publish(Signals::ShotFiredSignal{});
  StepFor(1.0);
  EXPECT_FALSE(hud.levelIntroCard->IsPlaying());
  EXPECT_TRUE(anchors->IsSettled());
  anchors->PunchMovesCounter();
  EXPECT_EQ(hud.PulseLevel(), 1.0f);

  Object::Destroy(hud.Owner());
  rt.Step(paneltest::Frame);
  EXPECT_FALSE(Core::GameServices::IsRegistered<Tutorial::ITutorialHudAnchors>());
}

}  // namespace
