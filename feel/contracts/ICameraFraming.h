#pragma once
// The camera framing's solve view, implemented by the component on the gameplay camera.
// Setters only stage content; nothing moves until SolveNow. Angles in degrees.

#include "engine/delegates/Event.h"
#include "engine/math/Bounds.h"
#include "feel/contracts/SafeFrame.h"
#include "feel/contracts/StageFooting.h"

namespace Quorvel::Feel {

class ICameraFraming {
 public:
  virtual ~ICameraFraming() = default;

  // The vertical field of view of the current framing solution.
  virtual float BaseVerticalFov() const = 0;
  // The camera's current field of view; the solved one without a camera.
  virtual float RenderVerticalFov() const = 0;
  // The solved field of view plus the largest transient kick, when kicks are allowed.
  virtual float MaxRenderVerticalFov() const = 0;
  // 2·atan(tan(BaseVerticalFov / 2) · aspect) at the solved aspect (never below 0.05).
  virtual float BaseHorizontalFov() const = 0;
  virtual float Aspect() const = 0;
  // The safe frame of the last solve.
  virtual SafeFrame Safe() const = 0;
  // Raised after a solve that changed the aspect, safe frame, solution or the neutral
  // and layout fields of view; SolveNow may raise it from inside the call.
  virtual engine::Event<>& FramingChanged() = 0;

  // Pending focus: the stage content box, the lowest height a shot may target (none:
  // negative infinity) and the stage floor box.
  virtual void SetFocus(const engine::Bounds& worldBounds) = 0;
  virtual void SetFocus(const engine::Bounds& worldBounds, float fireFloorY) = 0;
  virtual void SetFocus(const engine::Bounds& worldBounds, float fireFloorY, const StageFooting& footing) = 0;
  virtual void ClearFocus() = 0;
  // The next frame solves again.
  virtual void MarkDirty() = 0;
  // Commits the pending content, then solves and applies the framing at once.
  virtual void SolveNow() = 0;
};

}  // namespace Quorvel::Feel
