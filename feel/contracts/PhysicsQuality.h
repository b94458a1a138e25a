#pragma once
// The physics caps of the current quality tier: the physics sink writes them and the
// stage's breakable objects read them, applying them again whenever Version moves.
// Process-wide; main thread only.

namespace Quorvel::Performance {

class PhysicsQuality {
 public:
  static constexpr int UncappedIterations = 32;
  static constexpr float UnscaledBounciness = 1.0f;

  static int IterationCeiling() { return iterationCeiling_; }
  static int VelocityIterationCeiling() { return velocityIterationCeiling_; }
  static float BouncinessScale() { return bouncinessScale_; }
  // Rises by one whenever a setting actually changes a value.
  static int Version() { return version_; }

  // Each clamped to 1..32.
  static void SetCeilings(int iterations, int velocityIterations);
  // Clamped to 0..1; an approximately equal scale changes nothing.
  static void SetBouncinessScale(float scale);
  // 32, 32 and 1.
  static void Reset();

  // The ceiling for an authored value below 1, else the smaller of the two.
  static int ClampIterations(int authored);
  static int ClampVelocityIterations(int authored);
  // 0 for an authored value not above 0, else authored x scale clamped to 0..1.
  static float ScaleBounciness(float authored);

 private:
  static inline int iterationCeiling_ = UncappedIterations;
  static inline int velocityIterationCeiling_ = UncappedIterations;
  static inline float bouncinessScale_ = UnscaledBounciness;
  static inline int version_ = 1;
};

}  // namespace Quorvel::Performance
