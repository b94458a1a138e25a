/*
 * Supplies the shared vocabulary of the touch physics and holds no state. PhysicsType selects the
 * 3D or 2D branch in the bodies and the chain, InteractionState drives the pick-up cycle, and
 * PhysicsForceMode is translated into the engine's own modes.
 */
#pragma once
// The touch physics' enumerations and named constants.

#include <cstdint>

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

enum class PhysicsType : std::int32_t { Physics3D = 0, Physics2D = 1 };

// In BasePhysicsInteractable, UpdateDrag acts in Dragging alone, and Release acts in PickedUp and
// Dragging.
enum class InteractionState : std::int32_t {
  Idle = 0,
  Hovering = 1,
  PickedUp = 2,
  Dragging = 3,
  Throwing = 4,
  Dropped = 5,
  Colliding = 6,
};

// A 3D body gets a matching engine mode for each value; a 2D body gets Impulse or Force.
enum class PhysicsForceMode : std::int32_t { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 3 };

enum class DragPlane : std::int32_t { XY = 0, XZ = 1, YZ = 2, Custom = 3 };

enum class IndicatorType : std::int32_t { LineRenderer = 0, Arrow = 1, UI = 2, None = 3 };

struct PhysicsConstants {
  static constexpr float DEFAULT_DRAG_FORCE = 10.0f;
  static constexpr float MIN_DRAG_FORCE = 0.1f;
  static constexpr float MAX_DRAG_FORCE = 100.0f;
  static constexpr float DEFAULT_DRAG_DAMPING = 5.0f;
  static constexpr float DEFAULT_MAX_DRAG_DISTANCE = 10.0f;
  static constexpr float DEFAULT_DRAG_MASS_MULTIPLIER = 0.5f;
  static constexpr float DEFAULT_THROW_STRENGTH = 1.0f;
  static constexpr float MIN_THROW_STRENGTH = 0.1f;
  static constexpr float MAX_THROW_STRENGTH = 10.0f;
  static constexpr float DEFAULT_SPIN_STRENGTH = 0.5f;
  static constexpr float DEFAULT_MAX_THROW_VELOCITY = 20.0f;
  static constexpr int VELOCITY_HISTORY_SIZE = 5;
  static constexpr float DEFAULT_MIN_STAY_DURATION = 0.5f;
  static constexpr float DEFAULT_SNAP_SPEED = 5.0f;
  static constexpr float SNAP_THRESHOLD = 0.01f;
  static constexpr float MIN_RAYCAST_DISTANCE = 0.1f;
  // BasePhysicsInteractable.cpp has its own constant of 50 for the pick-up ray, so a change here
  // does not alter that ray.
  static constexpr float DEFAULT_PICKUP_DISTANCE = 50.0f;
  // IsStopped compares squared speed with the literal 0.25, the square of this value; keep the two
  // in step.
  static constexpr float STOPPED_VELOCITY_THRESHOLD = 0.5f;
  static constexpr float STOPPED_ANGULAR_VELOCITY_THRESHOLD = 0.1f;
  static constexpr float MIN_VELOCITY_THRESHOLD = 1.0f;
  // Its square, 0.0001, is the literal that ApplyForce tests against.
  static constexpr float MIN_FORCE_MAGNITUDE = 0.01f;
  static constexpr float MIN_DISTANCE_THRESHOLD = 0.001f;
  static constexpr float DEFAULT_LINE_WIDTH = 0.1f;
  static constexpr int DEFAULT_TRAJECTORY_SEGMENTS = 20;
  static constexpr float DEFAULT_TRAJECTORY_DURATION = 2.0f;
  static constexpr float DEFAULT_TRAJECTORY_TIME_STEP = 0.05f;
  static constexpr float DEFAULT_DESTROY_DELAY = 0.5f;
  static constexpr int DEFAULT_POOL_SIZE = 50;
  static constexpr int MAX_TRACKED_OBJECTS = 100;
  static constexpr float NON_CRITICAL_UPDATE_INTERVAL = 0.1f;
  // Converted to a 32-bit unsigned mask, -1 becomes 0xFFFFFFFF, the same as kAllLayers.
  static constexpr int DEFAULT_LAYER_MASK = -1;
  static constexpr float DEFAULT_RAYCAST_DISTANCE = 50.0f;
  static constexpr float MAX_RAYCAST_DISTANCE = 1000.0f;
};

// A layer mask of every layer.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
