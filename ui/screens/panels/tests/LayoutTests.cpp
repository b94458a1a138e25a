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
#include "ui/screens/panels/tests/PanelTestScene.h"

namespace {

using namespace Quorvel;
using engine::Object;
using engine::Rect;

Rect WorldRect(const engine::UiRect& r) {
  const auto c = r.WorldCorners();
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class PanelLayoutTest : public paneltest::PanelScene {};

// Each panel shown at rest keeps its elements inside the safe area, no two of its buttons
// overlap, and no text needs more room than its rectangle.
TEST_F(PanelLayoutTest, PanelsFitTheSafeAreaAtTwoScreens) {
  struct Screen {
    int w, h;
    Rect safe;
  };
  const Screen screens[] = {{540, 960, {0, 0, 540, 960}}, {1080, 2340, {0, 102, 1080, 2340 - 102 - 140}}};
  for (const Screen& s : screens) {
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
    const Rect safe = WorldRect(*parts.safeArea->GetComponent<engine::UiRect>());
    EXPECT_NEAR(safe.y, s.safe.y, 0.5f);
    EXPECT_NEAR(safe.height, s.safe.height, 0.5f);
    const std::vector<Object*> panels{&parts.hud->Owner(), &parts.win->Owner(), &parts.revive->Owner(),
                                      &parts.unlock->Owner(), &parts.sharePreview->Owner(),
                                      &parts.shareWaiting->Owner()};
    for (Object* panel : panels) {
      SCOPED_TRACE(panel->Name());
      ASSERT_TRUE(panel->ActiveInHierarchy());
      for (engine::UiRect* r : panel->GetComponentsInChildren<engine::UiRect>())
        EXPECT_TRUE(Inside(WorldRect(*r), safe)) << r->Owner().Name() << " " << WorldRect(*r).x << "," << WorldRect(*r).y << " " << WorldRect(*r).width << "x" << WorldRect(*r).height << " in " << safe.width << "x" << safe.height;
      auto buttons = panel->GetComponentsInChildren<engine::UiButton>();
      for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
          EXPECT_FALSE(Overlap(WorldRect(*buttons[i]->Owner().GetComponent<engine::UiRect>()),
                               WorldRect(*buttons[j]->Owner().GetComponent<engine::UiRect>())))
              << buttons[i]->Owner().Name() << " / " << buttons[j]->Owner().Name();
      for (engine::UiText* t : panel->GetComponentsInChildren<engine::UiText>()) {
        const engine::Rect own = t->Owner().GetComponent<engine::UiRect>()->rect();
        const engine::Vector2 preferred = t->GetPreferredValues();
        EXPECT_LE(preferred.x, own.width + 0.5f) << t->Owner().Name() << " '" << t->text << "'";
        EXPECT_LE(preferred.y, own.height + 0.5f) << t->Owner().Name() << " '" << t->text << "'";
      }
    }
    Object::Destroy(parts.canvas->Owner());
    rt.Step(paneltest::Frame);
  }
}

}  // namespace
