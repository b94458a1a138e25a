#pragma once
// What the lightweight (self-polling) gesture components share: the camera chosen at
// creation and the on-object test (a ray from the camera through a screen position hits a
// collider of exactly this object; a child's collider does not count).

#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem::Lightweight::detail {

// The set camera, else the main camera.
engine::Handle<engine::Camera> PickCamera(const engine::Handle<engine::Camera>& set);
// False without a camera.
bool IsOnObject(engine::Camera* camera, engine::Vector2 screenPosition, std::uint32_t layers, const engine::Object& self);
// The mouse path of a self-polling component runs for a real mouse only: with the engine's
// mouse emulation a finger also presses button 0, which the touch path has seen already.
bool MousePathRuns(bool mouseEnabled);
// The mouse position as a screen point.
engine::Vector2 MousePoint();
// The camera's world point at its near clip distance; zero without a camera.
engine::Vector3 NearWorldPoint(engine::Camera* camera, engine::Vector2 screenPosition);

}  // namespace CoreModules::InputManagerSystem::Lightweight::detail
