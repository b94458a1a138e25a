#pragma once
// What the tutorial reads of the in-level display: the remaining-balls counter and each
// booster button (to highlight them), whether the display has settled (its show, intro and
// fade animations and its level intro card are done), and a pulse of the counter. The
// display implements it and registers it in the game services while it lives.

#include "core/BoosterId.h"
#include "engine/core/Handle.h"

namespace engine {
class UiRect;
}

namespace Quorvel::Tutorial {

class ITutorialHudAnchors {
 public:
  virtual ~ITutorialHudAnchors() = default;
  // The counter's element, or an empty handle.
  virtual engine::Handle<engine::UiRect> MovesCounter() = 0;
  // That booster's button, or an empty handle when the display shows none for it.
  virtual engine::Handle<engine::UiRect> BoosterButton(Boosters::BoosterId id) = 0;
  virtual bool IsSettled() = 0;
  virtual void PunchMovesCounter() = 0;
};

}  // namespace Quorvel::Tutorial
