#pragma once
// The game's own tap reader (not the input library's component of the same name): the
// first touch that began this frame and is not over the screen UI, or, with no touch
// present, a left mouse press not over the UI. The UI raycast list and pointer record are
// kept statically and reused.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEventRouter.h"

namespace Quorvel::Gameplay {

class TapInput {
 public:
  TapInput() = delete;

  // Reused for every UI raycast (initial capacity 16).
  static std::vector<engine::UiRaycastHit>& RaycastResults();

  // A touch is present, or with none the left mouse button is held.
  static bool AnyPointerHeld();
  // False with a zero position when this frame has no such tap.
  static bool TryReadStageTap(engine::Vector2& screenPosition);
  // A graphic raycaster (the screen UI) has something under the point; hits on the 3D
  // world do not count. False without a current UI event system.
  static bool IsOverUi(const engine::Vector2& screenPosition);

 private:
  static engine::PointerEvent _pointerData;
  static engine::Handle<engine::UiEventRouter> _pointerDataOwner;
};

}  // namespace Quorvel::Gameplay
