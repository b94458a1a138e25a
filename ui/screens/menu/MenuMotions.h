#pragma once
// Motions the menu panels share: an exit that waits for the view motion's hide, and the
// horizontal shake of a refused button or card.

#include "engine/delegates/Delegate.h"
#include "engine/tweens/Tween.h"

namespace engine {
class Component;
class UiRect;
}  // namespace engine

class ViewMotion;

namespace Quorvel::UI::Menu {

// Plays the motion's hide (when there is one), then runs `finish` at once when the hide takes
// no time, or after its duration on real time through a delayed call kept in `exit` and bound
// to `owner`. True when it waits.
bool PlayExit(ViewMotion* motion, engine::Tween& exit, const engine::Component& owner, engine::Action<> finish);

// Shakes the rect's anchored position sideways on real time, fading out; the rect is held
// by handle.
engine::Tween ShakeSideways(engine::UiRect& rect, float strength, int vibrato, float randomness,
                            const engine::Component& owner);

}  // namespace Quorvel::UI::Menu
