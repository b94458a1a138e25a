#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Signals.h"
#include "engine/devices/Screen.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "ui/screens/panels/GamePanels.h"
#include "ui/screens/panels/GameplayHud.h"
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
