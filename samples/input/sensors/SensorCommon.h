#pragma once
// Small helpers the sensor samples share: an optional text set, and the first component of
// a type in the scene for a reference the scene left empty.

#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/ui/UiText.h"

namespace CoreModules::InputManagerSystem::Examples::SensorCommon {

// Sets the text (and colour, when given) of an optional text element.
inline void SetText(engine::Handle<engine::UiText>& text, std::string value, std::optional<engine::Color> colour = {}) {
  if (engine::UiText* t = text.Get()) {
    t->text = std::move(value);
    if (colour) t->color = *colour;
  }
}

// Fills an empty reference with the first such component in the scene; answers the target.
template <class T>
T* FindFirstIfUnset(engine::Handle<T>& handle, bool includeInactive = false) {
  if (!handle) {
    if (auto* rt = engine::Runtime::CurrentOrNull()) {
      if (T* found = rt->FindFirst<T>(includeInactive)) handle = engine::HandleOf(*found);
    }
  }
  return handle.Get();
}

}  // namespace CoreModules::InputManagerSystem::Examples::SensorCommon
