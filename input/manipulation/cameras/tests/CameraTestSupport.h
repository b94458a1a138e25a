#pragma once
// A headless scene for the camera controllers: the input test's runtime and scripted input,
// plus camera objects and a line log of events.

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "input/core/tests/InputTestSupport.h"

namespace CoreModules::InputManagerSystem::CameraControllers::test {

using Lines = std::vector<std::string>;

// Payloads as the input manager raises them, for handlers driven directly.
inline std::shared_ptr<DragData> DragPayload(engine::Vector2 delta, engine::Vector2 screen = {}) {
  auto d = std::make_shared<DragData>();
  d->InputData = std::make_shared<InputData>();
  d->DeltaPosition = delta;
  d->CurrentScreenPosition = screen;
  return d;
}

inline std::shared_ptr<PinchData> PinchPayload(float deltaPinch) {
  auto p = std::make_shared<PinchData>();
  p->DeltaPinch = deltaPinch;
  return p;
}

class CameraTest : public InputManagerSystem::test::InputTest {
 protected:
  // An object with a camera; more components are added by the caller.
  engine::Object& CameraObject(const std::string& name, engine::Vector3 position = {}) {
    engine::Object& o = engine::Object::Create(name);
    o.Transform().SetPosition(position);
    o.AddComponent<engine::Camera>();
    return o;
  }

  // Frames of a chosen length (at most the loop's 1/3 s maximum step).
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.Step(frame);
  }

  Lines Take() {
    Lines out;
    out.swap(lines);
    return out;
  }

  Lines lines;
  double frame = 1.0 / 60.0;
};

}  // namespace CoreModules::InputManagerSystem::CameraControllers::test
