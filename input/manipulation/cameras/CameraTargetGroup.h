#pragma once
// A weighted set of transforms with their weighted centre, a bounding sphere and a bounding
// box. The centre and radius are cached and recomputed at most once a frame, when read.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

class CameraTargetGroup : public engine::Component {
 public:
  struct Target {
    engine::Handle<engine::Transform> transform;
    float weight = 1.0f;
    float radius = 0.5f;
    bool IsValid() const { return static_cast<bool>(transform); }
  };

  std::vector<Target> _targets;
  float _minBoundingRadius = 1.0f;
  float _boundingPadding = 0.1f;
  bool _showDebugGizmos = true;

  int TargetCount() const { return static_cast<int>(_targets.size()); }
  bool HasTargets() const { return !_targets.empty(); }

  void AddTarget(engine::Transform* target, float weight = 1.0f, float radius = 0.5f);
  void RemoveTarget(engine::Transform* target);
  void ClearTargets();
  void SetTargetWeight(engine::Transform* target, float weight);
  const Target* GetTarget(int index) const;
  engine::Vector3 GetGroupCenter();
  float GetBoundingSphereRadius();
  engine::Bounds GetBoundingBox() const;
  void RecalculateGroup();

 protected:
  void OnUpdate() override { _isDirty = true; }

 private:
  engine::Vector3 _cachedGroupCenter;
  float _cachedBoundingRadius = 0.0f;
  bool _isDirty = true;
};

}  // namespace CoreModules::InputManagerSystem::CameraControllers
