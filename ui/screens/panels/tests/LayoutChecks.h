#pragma once
// The layout rules every panel composed in code keeps once shown at rest: each element lies
// inside the safe area, no two of its buttons overlap, and no text needs more room than its
// rectangle. Also the two screens the layout tests run at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace paneltest {

struct LayoutScreen {
  int w, h;
  engine::Rect safe;
};

// A small phone without insets and a tall one with a notch and a gesture bar.
inline constexpr LayoutScreen LayoutScreens[] = {{540, 960, {0, 0, 540, 960}},
                                                 {1080, 2340, {0, 102, 1080, 2340 - 102 - 140}}};

inline engine::Rect WorldRect(const engine::UiRect& r) {
  const auto c = r.WorldCorners();
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  constexpr float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The three rules over one shown panel.
inline void ExpectPanelFits(engine::Object& panel, const engine::Rect& safe) {
  SCOPED_TRACE(panel.Name());
  ASSERT_TRUE(panel.ActiveInHierarchy());
  for (engine::UiRect* r : panel.GetComponentsInChildren<engine::UiRect>()) {
    const engine::Rect w = WorldRect(*r);
    EXPECT_TRUE(Inside(w, safe)) << r->Owner().Name() << " " << w.x << "," << w.y << " " << w.width << "x" << w.height
                                 << " in " << safe.width << "x" << safe.height;
  }
  auto buttons = panel.GetComponentsInChildren<engine::UiButton>();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(Overlap(WorldRect(*buttons[i]->Owner().GetComponent<engine::UiRect>()),
                           WorldRect(*buttons[j]->Owner().GetComponent<engine::UiRect>())))
          << buttons[i]->Owner().Name() << " / " << buttons[j]->Owner().Name();
  for (engine::UiText* t : panel.GetComponentsInChildren<engine::UiText>()) {
    const engine::Rect own = t->Owner().GetComponent<engine::UiRect>()->rect();
    const engine::Vector2 preferred = t->GetPreferredValues();
    EXPECT_LE(preferred.x, own.width + 0.5f) << t->Owner().Name() << " '" << t->text << "'";
    EXPECT_LE(preferred.y, own.height + 0.5f) << t->Owner().Name() << " '" << t->text << "'";
  }
}

}  // namespace paneltest
