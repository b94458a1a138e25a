#pragma once
// Where the coin bar may sit (slots in its parent's space) and how it moves, counts,
// punches and refuses.

#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Ease.h"

namespace CoreModules::CoinKit {

enum class CoinBarSlot { Hidden = 0, TopLeft = 1, TopCenter = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };

struct CoinBarSlotDef {
  CoinBarSlot slot = CoinBarSlot::Hidden;
  engine::Vector2 anchorMin{0, 0};
  engine::Vector2 anchorMax{0, 0};
  engine::Vector2 pivot{0, 0};
  engine::Vector2 anchoredPos{0, 0};
  float scale = 1;  // 0 or below reads as 1
};

namespace Config {

struct CoinBarConfig {
  std::vector<CoinBarSlotDef> slots = DefaultSlots();
  CoinBarSlot menuBaseSlot = CoinBarSlot::TopLeft;
  CoinBarSlot gameplayBaseSlot = CoinBarSlot::Hidden;
  float moveDuration = 0.28f;
  engine::Ease moveEase = engine::Ease::OutCubic;
  float countUpDuration = 0.4f;
  engine::Ease countUpEase = engine::Ease::OutCubic;
  float tickPunch = 0.12f;
  float tickPunchDuration = 0.12f;
  float punchAmount = 0.15f;
  float punchDuration = 0.2f;
  engine::Color deniedFlashColor{1, 0.25f, 0.2f, 1};
  int deniedFlashCount = 3;
  float deniedFlashInterval = 0.09f;
  float deniedPunch = 0.12f;
  float deniedShake = 8;

  static std::vector<CoinBarSlotDef> DefaultSlots();
  // The first entry for the slot, its scale of 0 or below read as 1; false and an all-zero
  // record when there is none.
  bool TryGetSlot(CoinBarSlot slot, CoinBarSlotDef& def) const;
};

}  // namespace Config
}  // namespace CoreModules::CoinKit
