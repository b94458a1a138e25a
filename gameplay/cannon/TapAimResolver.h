#pragma once
// Casts the camera's ray through a tap against the aim targets (objects and tables); with
// no hit, the bounding plane's back plane catches it. The ray hits go into a fixed buffer.

#include <array>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/physics/RaycastHit.h"
#include "gameplay/cannon/IAimResolver.h"
#include "gameplay/levels/BoundingPlane.h"

namespace Quorvel::Gameplay {

class TapAimResolver final : public IAimResolver {
 public:
  static constexpr float MaxDistance = 200.0f;
  static constexpr int MaxHits = 8;

  // Either may be null.
  TapAimResolver(engine::Camera* camera, BoundingPlane* plane);

  bool TryResolve(const engine::Vector2& screenPosition, float surfaceClearance, engine::Vector3& worldTarget) override;

 private:
  engine::Handle<engine::Camera> _camera;
  engine::Handle<BoundingPlane> _plane;
  std::array<engine::RaycastHit, MaxHits> _hits{};
};

}  // namespace Quorvel::Gameplay
