/*
 * Drives a GameplayHud assembled by hand on a test canvas, publishing signals on the bus and
 * reading back the texts, colours, fill amounts, anchors and alpha the display ends up with. The
 * fixture builds a fresh display per test; signals act on it as they are published, while pulses,
 * fades and slides advance when frames are stepped, so the tests choose between checking straight
 * after a publish and stepping first. The display is also reached through the service registry, as
 * the shooter area that decides where a shot may land.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/Signals.h"
#include "ui/screens/panels/BoosterButtonView.h"
#include "ui/screens/panels/BoosterNoticeView.h"
#include "ui/screens/panels/GameplayHud.h"
#include "ui/screens/panels/tests/PanelTestScene.h"

namespace {

using namespace Quorvel;
using engine::Object;
using engine::Vector2;
using Level::LevelDifficulty;
using UI::GameplayHud;

// The canvas, the bus and the runtime come from PanelScene; nothing of the display exists until a
// test calls Build.
class HudTest : public paneltest::PanelScene {
 protected:
  // Builds the display on an inactive object, wires its fields and then activates it, so that
  // activation finds the references in place. The badge, its caption, the booster buttons and the
  // notice are not assigned here: tests that read them rely on the display finding or making them
  // itself. One frame is stepped before returning.
  GameplayHud& Build(bool withArea = true) {
    Object& o = Object::Create("Hud", canvas->Transform());
    o.SetActive(false);
    auto& rect = o.AddComponent<engine::UiRect>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    GameplayHud& h = o.AddComponent<GameplayHud>();
    h.CanvasGroup = engine::HandleOf(o.AddComponent<engine::CanvasGroup>());
    h.ballCountText = Add<engine::UiText>("Balls", o);
    h.levelText = Add<engine::UiText>("Level", o);
    Object& badge = Object::Create("Difficult", h.levelText->Transform());
    badge.AddComponent<engine::UiRect>();
    badge.AddComponent<engine::UiImage>();
    Add<engine::UiText>("Caption", badge);
    badge.SetActive(false);
    h.progressFill = Add<engine::UiImage>("Progress", o);
    h.progressFill->type = engine::ImageType::Filled;
    h.settingsButton = Add<engine::UiButton>("Settings", o);
    // Anchors of 0.2 and 0.8 are the authored band that the floor and shot tests calculate with;
    // ResetFloor has to come back to this 0.2.
    if (withArea) h.AreaShooter = Add<engine::UiImage>("Area", o, {0, 0.2f}, {1, 0.8f}, {0, 0});
    for (auto id : {Boosters::BoosterId::Bomb, Boosters::BoosterId::TripleShot}) {
      Object& b = Node("Booster", o).Owner();
      b.AddComponent<engine::UiButton>();
      b.AddComponent<UI::BoosterButtonView>().booster = id;
    }
    top = &Node("Top", o);
    // The rest position of the animated top element; the hide test expects it back at exactly this
    // height after a slide.
    top->SetAnchoredPosition({0, 400});
    h.animatedTopElements = {engine::HandleOf(*top)};
    o.SetActive(true);
    rt.Step(paneltest::Frame);
    return h;
  }
  // Set by Build and null before it; tests read the slide animation from this rect.
  engine::UiRect* top = nullptr;
};

// The counter, its pulse and flash, the progress bar and the badge follow a scripted run of
// signals frame by frame.
TEST_F(HudTest, ScriptedSignalsDriveCounterProgressAndBadge) {
  GameplayHud& hud = Build();
  struct Step {
    const char* what;
    std::function<void(Core::IEventBus&)> publish;
    int frames;  // stepped after the signal
    std::string counter;
    float pulse;  // after the frames
    float flash;
    float fill;
  };
  const float f = static_cast<float>(paneltest::Frame);
  // The steps run in order on one display, so each row also carries what earlier rows left behind.
  // The pulse starts at 1, or 0.6 for a free shot, and falls by 6 per second; the flash falls from
  // 1 to 0 in 0.45 s. The fill is the share of objects gone: with 4 loaded and 3 remaining it is
  // (4 - 3) / 4 = 0.25. Rows with 0 frames check what the signal does at once, and a repeated
  // count of 10 must not start a pulse.
  const Step steps[] = {
      {"level loaded", [](auto& b) { b.Publish(Signals::LevelLoadedSignal(3, 4, 10, LevelDifficulty::Hard)); }, 1,
       "10", 1 - 6 * f, 0, 0},
      {"pulse runs out", [](auto&) {}, 10, "10", 0, 0, 0},
      {"object broken", [](auto& b) { Signals::ObjectBrokenSignal s; s.RemainingObjects = 3; b.Publish(s); }, 0, "10",
       0, 0, 0.25f},
      {"same count again", [](auto& b) { b.Publish(Signals::BallCountChangedSignal(10)); }, 0, "10", 0, 0, 0.25f},
      {"ball spent", [](auto& b) { b.Publish(Signals::BallCountChangedSignal(9)); }, 0, "9", 1, 0, 0.25f},
      {"pulse runs out", [](auto&) {}, 10, "9", 0, 0, 0.25f},
      {"free shot", [](auto& b) { b.Publish(Signals::FreeShotFiredSignal(9)); }, 1, "9", 0.6f - 6 * f, 1 - f / 0.45f,
       0.25f},
      {"object cleared", [](auto& b) { Signals::ObjectClearedSignal s; s.RemainingObjects = 0; b.Publish(s); }, 0, "9",
       0.6f - 6 * f, 1 - f / 0.45f, 1},
      {"flash ends", [](auto&) {}, 30, "9", 0, 0, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.publish(bus);
    StepFrames(s.frames);
    EXPECT_EQ(hud.ballCountText->text, s.counter);
    // A level that has run out may lie below zero, so both are clamped before being compared with
    // the expected 0.
    EXPECT_NEAR(std::max(0.0f, hud.PulseLevel()), s.pulse, 1e-4f);
    EXPECT_NEAR(std::max(0.0f, hud.FlashLevel()), s.flash, 1e-4f);
    EXPECT_NEAR(hud.progressFill->fillAmount, s.fill, 1e-5f);
    if (s.frames > 0) {  // the scale follows the pulse in the frame step
      const float scale = hud.ballCountText->Transform().localScale().x;
      EXPECT_NEAR(scale, 1 + 0.22f * std::max(0.0f, hud.PulseLevel()), 1e-4f);
    }
  }
  EXPECT_EQ(hud.levelText->text, "Level 3");
  EXPECT_TRUE(hud.difficultyBadge->Owner().ActiveSelf());
  EXPECT_EQ(hud.difficultyText->text, "Hard");
  // The flash has ended by now, so the counter must be back to its plain colour and keep no tint.
  EXPECT_EQ(hud.ballCountText->color, engine::Color::white());

  // A flash colour of alpha 0 pulses but does not flash; the flash colour's start is exact.
  hud.freeShotFlashColor.a = 0;
  bus.Publish(Signals::FreeShotFiredSignal(9));
  EXPECT_LE(hud.FlashLevel(), 0.0f);
  EXPECT_NEAR(hud.PulseLevel(), 0.6f, 1e-6f);

  bus.Publish(Signals::LevelLoadedSignal(4, 0, 9, LevelDifficulty::SuperHard));
  EXPECT_EQ(hud.difficultyText->text, "Super Hard");
  bus.Publish(Signals::LevelLoadedSignal(5, 0, 9, LevelDifficulty::Normal));
  EXPECT_FALSE(hud.difficultyBadge->Owner().ActiveSelf());
  // No objects: the divisor is 1, so breaking "the only one" fills the bar.
  bus.Publish(Signals::BallCountChangedSignal(8));
  Signals::ObjectBrokenSignal last;
  last.RemainingObjects = 0;
  bus.Publish(last);
  EXPECT_EQ(hud.progressFill->fillAmount, 1.0f);
}

// The floor is held between 0 and 0.05 below the top anchor: with the top at 0.8, a request for 2
// gives 0.75, and with the top at 0.03 the limit would be -0.02, so 0 wins. The cases depend on
// their order: "tiny change" asks for 0.3004 while the floor is at 0.3 from the case before, and
// the difference of 0.0004 is ignored.
TEST_F(HudTest, SetFloorClampsAndIgnoresTinyChanges) {
  GameplayHud& hud = Build();
  engine::UiRect& area = *hud.AreaShooter->Owner().GetComponent<engine::UiRect>();
  struct Case {
    const char* what;
    float topAnchor;
    float floor;
    float expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"below zero", 0.8f, -1, 0},        {"above the top", 0.8f, 2, 0.75f}, {"inside", 0.8f, 0.3f, 0.3f},
      {"tiny change", 0.8f, 0.3004f, 0.3f}, {"top below 0.05", 0.03f, 2, 0}, {"not a number", 0.8f, nan, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    area.SetAnchorMax({1, c.topAnchor});
    hud.SetFloor(c.floor);
    EXPECT_NEAR(area.anchorMin().y, c.expected, 1e-6f);
    // Moving the floor must leave the top edge alone, also when the top is too low to leave room
    // for the margin.
    EXPECT_EQ(area.anchorMax().y, c.topAnchor);
  }
  // A moved bottom edge is put back on its anchor; ResetFloor restores the authored anchor.
  area.SetAnchorMax({1, 0.8f});
  area.SetOffsetMin({0, 40});
  hud.SetFloor(0.5f);
  EXPECT_EQ(area.offsetMin().y, 0.0f);
  hud.ResetFloor();
  EXPECT_NEAR(area.anchorMin().y, 0.2f, 1e-6f);
}

TEST_F(HudTest, AllowsShotOnlyInsideAnActiveArea) {
  GameplayHud& hud = Build();
  rt.Step(paneltest::Frame);  // lay out: the area spans y 192..768 of a 540 x 960 screen
  Core::GameServices::Get<UI::IShooterArea>();
  UI::IShooterArea* area = nullptr;
  ASSERT_TRUE(Core::GameServices::TryGet(area));
  EXPECT_TRUE(area->AllowsShot({270, 500}));
  EXPECT_FALSE(area->AllowsShot({270, 100}));
  EXPECT_FALSE(area->AllowsShot({270, 900}));
  // Build leaves this flag alone, so the display itself must have cleared it: the area image is
  // there to be measured, not to catch taps.
  EXPECT_FALSE(hud.AreaShooter->raycastTarget);
  // An inactive area restricts nothing: the point at y 100, refused above, is now allowed.
  // Clearing the reference below has the same effect.
  hud.AreaShooter->Owner().SetActive(false);
  EXPECT_TRUE(area->AllowsShot({270, 100}));
  hud.AreaShooter = {};
  EXPECT_TRUE(area->AllowsShot({270, 100}));
}

TEST_F(HudTest, HideFadesAndShowHudDuringTheFadeBringsItBack) {
  GameplayHud& hud = Build();
  bus.Publish(Signals::LevelLoadedSignal(1, 3, 5, LevelDifficulty::Normal));
  // Long enough for the slide-in to finish, so the hide starts from a settled display with the top
  // element at rest.
  StepFor(0.6);
  ASSERT_TRUE(hud.IsShow());
  EXPECT_TRUE(hud.IsSettled());
  EXPECT_EQ(top->anchoredPosition(), Vector2(0, 400));

  bus.Publish(Signals::LevelWonSignal(1, 2));
  StepFrames(6);
  EXPECT_TRUE(hud.IsShow());  // still shown while it fades
  EXPECT_FALSE(hud.CanvasGroup->interactable);
  EXPECT_LT(hud.CanvasGroup->alpha, 1.0f);
  EXPECT_GT(top->anchoredPosition().y, 400.0f);
  EXPECT_FALSE(hud.IsSettled());

  // Arrives in the middle of the fade. Alpha and interactable are restored within the publish,
  // with no frame stepped, whereas the slide starts again 170 units above the rest height of 400.
  bus.Publish(Signals::ReviveGrantedSignal(3));
  EXPECT_EQ(hud.CanvasGroup->alpha, 1.0f);
  EXPECT_TRUE(hud.CanvasGroup->interactable);
  EXPECT_EQ(top->anchoredPosition(), Vector2(0, 570));  // replays the slide-in from its offset
  StepFor(0.6);
  EXPECT_TRUE(hud.IsShow());
  EXPECT_EQ(top->anchoredPosition(), Vector2(0, 400));

  bus.Publish(Signals::LevelLostSignal(1, 2));
  StepFor(0.4);
  EXPECT_FALSE(hud.IsShow());
  // Once hidden, the top element is back at its rest height, so the offset of the slide-out does
  // not add up over repeated hides.
  EXPECT_EQ(top->anchoredPosition(), Vector2(0, 400));
}

TEST_F(HudTest, SettingsButtonPublishesAndDestroyUnregisters) {
  GameplayHud& hud = Build();
  int requests = 0;
  engine::Subscription sub = bus.Listen(engine::Action<Signals::SettingsRequestedSignal>(
      [&](Signals::SettingsRequestedSignal) { ++requests; }));
  hud.settingsButton->Press();
  EXPECT_EQ(requests, 1);

  Object::Destroy(hud.Owner());
  // The registrations are read after a stepped frame, which gives the destruction time to take
  // effect.
  rt.Step(paneltest::Frame);
  EXPECT_FALSE(Core::GameServices::IsRegistered<UI::IShooterArea>());
  EXPECT_FALSE(Core::GameServices::IsRegistered<UI::IShooterAreaLayout>());
  bus.Publish(Signals::LevelLoadedSignal(2, 3, 5, LevelDifficulty::Normal));  // nobody listens now
}

}  // namespace

namespace {

// Build assigns neither the buttons nor a notice, so both come from the display's own setup. A
// booster without a button, here RocketStrike, gives an empty result rather than another booster's
// button.
TEST_F(HudTest, FindsItsBoosterButtonsAndMakesItsNotice) {
  GameplayHud& hud = Build();
  ASSERT_EQ(hud.BoosterButtons().size(), 2u);
  ASSERT_TRUE(hud.Notice());
  EXPECT_EQ(hud.Notice()->Owner().Name(), "BoosterNotice");
  auto bomb = hud.BoosterButton(Boosters::BoosterId::Bomb);
  ASSERT_TRUE(bomb);
  EXPECT_EQ(bomb->Owner().GetComponent<UI::BoosterButtonView>()->booster, Boosters::BoosterId::Bomb);
  EXPECT_FALSE(hud.BoosterButton(Boosters::BoosterId::RocketStrike));
  bomb->Owner().SetActive(false);  // an inactive button answers none
  EXPECT_FALSE(hud.BoosterButton(Boosters::BoosterId::Bomb));
}

}  // namespace
