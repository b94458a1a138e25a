/*
 * Moves the panel with the first touch and writes the result back into the settings. A touch that
 * begins inside the panel claims it by finger id; while held, just the offset changes, and release
 * also picks a new anchor. If touches vanish or dragging is disabled, the drag ends without
 * saving.
 */
#include "ui/framework/fps/FpsRuntimeDragController.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "ui/framework/fps/FpsLayoutSolver.h"
#include "ui/framework/fps/FpsOverlayPrefs.h"
#include "ui/framework/fps/FpsToggleInput.h"

namespace Ultil::Fps {

bool FpsRuntimeDragController::Tick(FpsOverlaySettings* settings, FpsAnchor authoredAnchor, const engine::Rect& area,
                                    const engine::Rect& panel, engine::Vector2 authoredOffset) {
  if (!settings || !settings->AllowRuntimeDrag() || engine::Input::TouchCount() == 0) {
    _fingerId = -1;
    return false;
  }
  const engine::Touch t = engine::Input::GetTouch(0);
  const engine::Vector2 p = FpsToggleInput::ToGui(t.position);
  const bool ended = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
  if (!IsDragging()) {
    if (t.phase == engine::TouchPhase::Began && InRect(panel, p)) {
      _fingerId = t.fingerId;
      // Keeps the grabbed point under the finger, so the panel's corner does not jump to the
      // touch.
      _grabOffset = engine::Vector2(panel.x, panel.y) - p;
    }
    return false;
  }
  if (t.fingerId != _fingerId) return false;
  const engine::Vector2 corner = p + _grabOffset;
  engine::Rect moved = panel;
  moved.x = std::clamp(corner.x, area.x, std::max(area.x, area.x + area.width - panel.width));
  moved.y = std::clamp(corner.y, area.y, std::max(area.y, area.y + area.height - panel.height));
  if (!ended) {
    settings->SetRegionOffset(FpsLayoutSolver::OffsetForPanel(settings->Anchor(), area, moved));
    return true;
  }
  _fingerId = -1;
  const FpsAnchor anchor = FpsLayoutSolver::NearestAnchor(area, moved);
  // Recomputed for the new anchor, since the same position has a different offset from each one.
  const engine::Vector2 offset = FpsLayoutSolver::OffsetForPanel(anchor, area, moved);
  settings->SetAnchor(anchor);
  settings->SetRegionOffset(offset);
  // The authored placement is stored alongside so that a later load can detect that it changed.
  if (settings->RememberRuntimePosition()) FpsOverlayPrefs::Save(authoredAnchor, authoredOffset, anchor, offset);
  return true;
}

}  // namespace Ultil::Fps
