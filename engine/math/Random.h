#pragma once
// A seeded pseudo-random generator (xorshift128 seeded through splitmix64). Only integer
// steps and IEEE float arithmetic are involved, so one seed gives the same sequence on
// every platform and compiler. Not for secrets.

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class Random {
 public:
  // Seeds with 0.
  Random();
  explicit Random(std::uint64_t seed);

  // The process-wide generator for callers that do not keep their own.
  static Random& Default();

  // Restarts the sequence.
  void SetSeed(std::uint64_t seed);

  std::uint32_t NextUInt();
  // Leaves the state n NextUInt calls would leave, without the calls.
  void Skip(std::uint32_t n);
  // In [0, 1], both ends included.
  float Value();
  // In [min, max); max <= min gives min.
  int Range(int min, int max);
  // In [min, max] (or [max, min] when given in reverse).
  float Range(float min, float max);
  Vector3 InsideUnitSphere();
  Vector2 InsideUnitCircle();
  Vector3 OnUnitSphere();
  // Uniformly distributed over all rotations.
  Quaternion UniformRotation();

  // The whole generator state, so a sequence can be saved and resumed.
  struct State {
    std::uint32_t s[4];
    bool operator==(const State&) const = default;
  };
  State GetState() const { return state_; }
  void SetState(const State& state);

 private:
  float Signed();  // in [-1, 1]
  State state_{};
};

}  // namespace engine
