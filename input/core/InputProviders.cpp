/*
 * Range-checks the index, so a negative or too large one yields a placeholder touch instead of
 * reading past the list.
 */
#include "input/core/InputProviders.h"

namespace CoreModules::InputManagerSystem {

engine::Touch HostraInputProvider::GetTouch(int index) const {
  const auto& touches = engine::Input::Touches();
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    engine::Touch none;
    none.fingerId = 0;
    return none;
  }
  return touches[static_cast<std::size_t>(index)];
}

}  // namespace CoreModules::InputManagerSystem
