/*
 * Supplies the built-in top-row slots and looks up a slot's placement for the presenter,
 * tolerating unusable scales.
 */
#include "kits/presentation/coins/CoinBarConfig.h"

namespace CoreModules::CoinKit::Config {

std::vector<CoinBarSlotDef> CoinBarConfig::DefaultSlots() {
  // One point serves as both anchors and pivot, so {1, 1} with offset {-48, -48} insets the
  // top-right corner.
  auto make = [](CoinBarSlot slot, engine::Vector2 a, engine::Vector2 pos) { return CoinBarSlotDef{slot, a, a, a, pos, 1}; };
  return {make(CoinBarSlot::TopLeft, {0, 1}, {48, -48}), make(CoinBarSlot::TopCenter, {0.5f, 1}, {0, -48}),
          make(CoinBarSlot::TopRight, {1, 1}, {-48, -48})};
}

bool CoinBarConfig::TryGetSlot(CoinBarSlot slot, CoinBarSlotDef& def) const {
  for (const CoinBarSlotDef& s : slots) {
    if (s.slot != slot) continue;
    def = s;
    if (def.scale <= 0) def.scale = 1;
    return true;
  }
  def = CoinBarSlotDef{CoinBarSlot::Hidden, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 0};
  return false;
}

}  // namespace CoreModules::CoinKit::Config
