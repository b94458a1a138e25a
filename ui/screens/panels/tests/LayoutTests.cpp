#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Signals.h"
#include "engine/devices/Screen.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "ui/screens/panels/BoosterButtonView.h"
#include "ui/screens/panels/GamePanels.h"
#include "ui/screens/panels/GameplayHud.h"
#include "ui/screens/panels/LevelIntroCard.h"
#include "ui/screens/panels/RevivePopupView.h"
#include "ui/screens/panels/SharePopups.h"
#include "ui/screens/panels/UnlockPanel.h"
#include "ui/screens/panels/WinPanel.h"
#include "ui/screens/panels/tests/LayoutChecks.h"
#include "ui/screens/panels/tests/PanelTestScene.h"

namespace {

using namespace Quorvel;
using engine::Object;
using engine::Rect;

class PanelLayoutTest : public paneltest::PanelScene {};

// Each panel shown at rest keeps its elements inside the safe area, no two of its buttons
// overlap, and no text needs more room than its rectangle.
TEST_F(PanelLayoutTest, PanelsFitTheSafeAreaAtTwoScreens) {
  for (const paneltest::LayoutScreen& s : paneltest::LayoutScreens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    engine::Screen::SetSize(s.w, s.h);
    engine::Screen::SetSafeArea(s.safe);
    UI::GamePanelsParts parts = UI::GamePanels::Build();
    rt.Step(paneltest::Frame);
    bus.Publish(Signals::LevelLoadedSignal(999, 10, 99, Level::LevelDifficulty::SuperHard));
    parts.win->Present(Signals::LevelWonSignal(999, 3), Meta::WinReward::WinRewardQuote(10, true, 2, Level::LevelDifficulty::Normal));
    parts.win->ShowView();
    parts.win->SetShareAvailable();
    parts.revive->ShowView();
    parts.unlock->ShowView();
    parts.sharePreview->ShowView();
    parts.shareWaiting->Present(1);
    parts.shareWaiting->ShowView();
    StepFor(1.2);
    const Rect safe = paneltest::WorldRect(*parts.safeArea->GetComponent<engine::UiRect>());
    EXPECT_NEAR(safe.y, s.safe.y, 0.5f);
    EXPECT_NEAR(safe.height, s.safe.height, 0.5f);
    const std::vector<Object*> panels{&parts.hud->Owner(), &parts.win->Owner(), &parts.revive->Owner(),
                                      &parts.unlock->Owner(), &parts.sharePreview->Owner(),
                                      &parts.shareWaiting->Owner()};
    for (Object* panel : panels) paneltest::ExpectPanelFits(*panel, safe);
    Object::Destroy(parts.canvas->Owner());
    rt.Step(paneltest::Frame);
  }
}

}  // namespace

namespace {

// A text's drawn glyphs as a world rectangle.
engine::Rect InkRect(engine::UiText& text) {
  text.ForceMeshUpdate();
  const engine::Bounds b = text.TextBounds();
  const engine::Vector3 lo = text.Transform().TransformPoint(b.min()), hi = text.Transform().TransformPoint(b.max());
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
}

// The difficulty line of a hard level's card sits under the big title, its glyphs clear of
// the title's by 70 units between the title's lower edge and the line's centre.
TEST_F(PanelLayoutTest, TheIntroCardsDifficultyLineSitsBelowTheTitle) {
  engine::Screen::SetSize(1080, 1920);
  UI::GamePanelsParts parts = UI::GamePanels::Build();
  rt.Step(paneltest::Frame);
  UI::LevelIntroCard& card = *parts.hud->levelIntroCard;
  for (Level::LevelDifficulty d : {Level::LevelDifficulty::Hard, Level::LevelDifficulty::SuperHard}) {
    SCOPED_TRACE(static_cast<int>(d));
    bus.Publish(Signals::LevelLoadedSignal(7, 10, 20, d));
    StepFor(0.6);
    bus.Publish(Signals::LevelPresentedSignal(7, Signals::PresentCause::NextLevel));
    ASSERT_TRUE(card.IsPlaying());
    StepFor(0.9);  // slammed, the line popped and its shake ended; the flight has not begun
    ASSERT_FALSE(card.IsFlying());
    const Rect title = InkRect(*card.title), line = InkRect(*card.difficultyLine);
    ASSERT_GT(title.height, 60.0f) << "the title's glyphs are measured";
    ASSERT_GT(line.height, 20.0f);
    const float scale = card.Transform().lossyScale().y;
    EXPECT_LT(line.y + line.height, title.y) << "the line's glyphs lie below the title's";
    EXPECT_NEAR(title.y - (line.y + line.height * 0.5f), 70.0f * scale, 12.0f * scale);
    StepFor(2.0);
  }
}

}  // namespace

namespace {

// The balls lesson lights what MovesCounter answers: the ball counter's own plate, not the
// whole top bar it sits in.
TEST_F(PanelLayoutTest, TheMovesCounterTheLessonLightsIsTheBallCountersPlate) {
  engine::Screen::SetSize(1080, 1920);
  UI::GamePanelsParts parts = UI::GamePanels::Build();
  rt.Step(paneltest::Frame);
  engine::UiRect* counter = parts.hud->MovesCounter().Get();
  ASSERT_NE(counter, nullptr);
  const Rect plate = paneltest::WorldRect(*counter);
  const Rect number = paneltest::WorldRect(*parts.hud->ballCountText->Owner().GetComponent<engine::UiRect>());
  EXPECT_TRUE(paneltest::Inside(number, plate)) << "the plate holds the number";
  EXPECT_LT(plate.width, 300.0f) << counter->Owner().Name();
  EXPECT_LT(plate.height, 200.0f) << counter->Owner().Name();
}

}  // namespace

namespace {

// An empty booster's badge says "+": it can be bought.
TEST_F(PanelLayoutTest, TheEmptyBoostersBadgeShowsAPlus) {
  engine::Screen::SetSize(1080, 1920);
  UI::GamePanelsParts parts = UI::GamePanels::Build();
  rt.Step(paneltest::Frame);
  int badges = 0;
  for (UI::BoosterButtonView* button : parts.hud->Owner().GetComponentsInChildren<UI::BoosterButtonView>(true)) {
    engine::Transform* plus = button->Transform().Find("PlusBadge");
    ASSERT_NE(plus, nullptr);
    ++badges;
    bool sign = false;
    for (engine::UiText* t : plus->Owner().GetComponentsInChildren<engine::UiText>(true)) sign |= t->text == "+";
    EXPECT_TRUE(sign) << "badge " << badges;
  }
  EXPECT_EQ(badges, 5);
}

}  // namespace

namespace {

// The stage shows through a panel's box art: each panel dims the screen under its box
// (first, so nothing of the panel itself is dimmed), and takes every tap beside the box.
TEST_F(PanelLayoutTest, EachPanelDimsTheStageUnderItsBox) {
  engine::Screen::SetSize(1080, 1920);
  UI::GamePanelsParts parts = UI::GamePanels::Build();
  rt.Step(paneltest::Frame);
  const std::vector<Object*> panels{&parts.win->Owner(), &parts.revive->Owner(), &parts.unlock->Owner(),
                                    &parts.sharePreview->Owner(), &parts.shareWaiting->Owner()};
  for (Object* panel : panels) {
    SCOPED_TRACE(panel->Name());
    ASSERT_GT(panel->Transform().childCount(), 0);
    const engine::Transform& first = *panel->Transform().GetChild(0);
    EXPECT_EQ(first.Owner().Name(), "Dim");
    const auto* dim = first.Owner().GetComponent<engine::UiImage>();
    ASSERT_NE(dim, nullptr);
    EXPECT_GE(dim->color.a, 0.5f);
    EXPECT_TRUE(dim->raycastTarget) << "no tap beside the box reaches the stage";
    EXPECT_TRUE(paneltest::Inside(paneltest::WorldRect(*panel->GetComponent<engine::UiRect>()),
                                  paneltest::WorldRect(*first.Owner().GetComponent<engine::UiRect>())));
  }
}

}  // namespace
