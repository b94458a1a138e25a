#pragma once
// One finger's record. The manager creates it when the finger goes down, updates it in place
// on every later event of the finger and hands the same record to every event, so a payload
// that holds it sees the finger's latest state. Shared by reference (std::shared_ptr).
//
// Units: screen pixels (origin bottom left), seconds of scaled game time.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class Collider;
}

namespace CoreModules::InputManagerSystem {

class InputData {
 public:
  int FingerID = 0;  // the engine's touch id; -1 for the mouse
  engine::Vector2 ScreenPosition;
  engine::Vector2 NormalizedPosition;  // position / screen size, not clamped
  engine::Vector3 WorldPosition;
  float Pressure = 0.0f;  // 1 for the mouse
  float StartTime = 0.0f;
  float DeltaTime = 0.0f;
  engine::Handle<engine::Object> HitObject;
  engine::Handle<engine::Collider> HitCollider;
  engine::Vector3 HitNormal;

  void CopyFrom(const InputData& other) { *this = other; }
  // Empty again, with the mouse's finger id.
  void Reset() {
    *this = InputData{};
    FingerID = -1;
  }
};

}  // namespace CoreModules::InputManagerSystem
