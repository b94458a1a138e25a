#pragma once
// A transform held by handle: it reads as missing once its object is destroyed.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

inline engine::Handle<engine::Transform> TransformHandle(engine::Transform& transform) {
  return engine::Handle<engine::Transform>(&transform, transform.Owner().GetHandle().Ref());
}

}  // namespace CoreModules::InputManagerSystem::CameraControllers
