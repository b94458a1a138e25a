#pragma once
// Small pieces the panels share: the registered bus, stopping a tween handle, and playing a
// panel's list of view motions.

#include <algorithm>
#include <vector>

#include "core/GameServices.h"
#include "core/IEventBus.h"
#include "engine/core/Handle.h"
#include "engine/tweens/Tween.h"
#include "ui/framework/views/ViewMotion.h"

namespace Quorvel::UI::Panels {

// The bus registered now, or null.
inline Core::IEventBus* RegisteredBus() {
  Core::IEventBus* bus = nullptr;
  Core::GameServices::TryGet(bus);
  return bus;
}

// Kills the tween where it stands and forgets it.
inline void Stop(engine::Tween& tween) {
  tween.Kill();
  tween.Reset();
}

using MotionList = std::vector<engine::Handle<ViewMotion>>;

// Calls `step` on every motion still there, in list order.
template <class Step>
void EachMotion(const MotionList& motions, Step step) {
  for (const auto& m : motions)
    if (ViewMotion* motion = m.Get()) step(*motion);
}

// The longest hide among the motions (0 without any).
inline float LongestHide(const MotionList& motions) {
  float longest = 0.0f;
  EachMotion(motions, [&](ViewMotion& m) { longest = std::max(longest, m.HideDuration()); });
  return longest;
}

}  // namespace Quorvel::UI::Panels
