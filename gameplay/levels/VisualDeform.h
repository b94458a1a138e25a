#pragma once
// Squashes an object's visual for a moment along the blow's dominant local axis and lets
// it spring back (quadratically, over physics-step time). A visual that is the body's own
// transform, or none, is never deformed.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace Quorvel::Objects {

class VisualDeform {
 public:
  bool IsActive() const { return _timer > 0.0f; }
  void Bind(engine::Transform* visual, const engine::Transform* body);
  void Punch(const engine::Vector3& worldDirection, float strength, float seconds);
  void Tick(float deltaTime);
  void Reset();

  int Axis() const { return _axis; }
  float Strength() const { return _strength; }

 private:
  engine::Transform* Target() const;

  float _timer = 0.0f;  // first: the owner's physics step reads it
  engine::Handle<engine::Object> _target;
  engine::Vector3 _authoredScale{1.0f, 1.0f, 1.0f};
  float _duration = 0.0f;
  float _strength = 0.0f;
  int _axis = 0;
};

}  // namespace Quorvel::Objects
