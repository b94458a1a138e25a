#pragma once
// What the pointer-driven components share: the primary pointer's phase this frame, whether
// the pointer is over an object, and the world point under the pointer at an object's depth.

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem::Pointer {

enum class PointerPhase { None, Pressed, Held, Released };

// The primary button (or the first finger, which the engine maps onto it) this frame.
PointerPhase PrimaryPointerPhase();
engine::Vector2 PrimaryPointerPosition();

// A 3D ray from the camera through the point; true when the nearest hit is on `self`.
bool IsPointerOver3D(const engine::Camera* camera, engine::Vector2 screen, const engine::Object& self, float maxDistance);
// The 2D collider under the world point of the screen point (depth 0), on `self`.
bool IsPointerOver2DAtPoint(const engine::Camera* camera, engine::Vector2 screen, const engine::Object& self);
// The 2D collider met by the camera's ray reduced to x and y, on `self`.
bool IsPointerOver2DAlongRay(const engine::Camera* camera, engine::Vector2 screen, const engine::Object& self);

// The screen point at the depth the world point has in front of the camera.
engine::Vector3 ScreenToWorldAtDepthOf(const engine::Camera& camera, engine::Vector2 screen, const engine::Vector3& worldPoint);
// The camera ray's crossing of the plane z = const through `onPlane`; `onPlane` itself when the
// ray runs along the plane or meets it at or behind its origin.
engine::Vector3 ScreenToWorldOnZPlane(const engine::Camera& camera, engine::Vector2 screen, const engine::Vector3& onPlane);

// Unit length, or zero for a vector of length at most 0.00001.
engine::Vector3 SafeNormalize(const engine::Vector3& v);

engine::Vector3 Gravity3D();
engine::Vector2 Gravity2D();

}  // namespace CoreModules::InputManagerSystem::Pointer
