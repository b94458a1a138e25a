#pragma once
// Small enumerations shared by the 3D and 2D physics services.

#include <cstdint>

namespace engine {

// How AddForce and friends change a body's motion.
enum class ForceMode {
  Force = 0,           // mass-scaled, spread over the next step
  Impulse = 1,         // mass-scaled, applied at once
  VelocityChange = 2,  // ignores mass, applied at once
  Acceleration = 3,    // ignores mass, spread over the next step
};

enum class CollisionDetection {
  Discrete = 0,
  Continuous = 1,   // swept-sphere sweeps against fast motion
  Speculative = 2,  // predictive contacts; same machinery as Continuous here
};

enum class BodyInterpolation {
  None = 0,
  Interpolate = 1,  // the transform shows the pose between the last two steps
};

// Axes a body may not move or turn about (world axes).
enum class BodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 0,
  FreezePositionY = 1u << 1,
  FreezePositionZ = 1u << 2,
  FreezeRotationX = 1u << 3,
  FreezeRotationY = 1u << 4,
  FreezeRotationZ = 1u << 5,
  FreezePosition = (1u << 0) | (1u << 1) | (1u << 2),
  FreezeRotation = (1u << 3) | (1u << 4) | (1u << 5),
  FreezeAll = 0x3Fu,
};

constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
  return static_cast<BodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr BodyConstraints operator&(BodyConstraints a, BodyConstraints b) {
  return static_cast<BodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr BodyConstraints operator~(BodyConstraints a) {
  return static_cast<BodyConstraints>(~static_cast<std::uint32_t>(a) & 0x3Fu);
}
constexpr bool HasAny(BodyConstraints set, BodyConstraints bits) { return (set & bits) != BodyConstraints::None; }

// Whether a query reports trigger colliders.
enum class QueryTriggers {
  UseGlobal = 0,  // the world's QueriesHitTriggers setting
  Ignore = 1,
  Collide = 2,
};

// How the friction or bounciness of two touching materials combine. When the two sides
// ask for different modes the one listed later wins (Maximum over Multiply over Minimum
// over Average).
enum class CombineMode {
  Average = 0,
  Minimum = 1,
  Multiply = 2,
  Maximum = 3,
};

enum class SimulationMode {
  Automatic = 0,  // steps inside the frame loop's fixed steps
  Script = 1,     // steps only when Simulate is called
};

enum class BodyType2D {
  Dynamic = 0,
  Kinematic = 1,
  Static = 2,
};

}  // namespace engine
