#pragma once
// A short ring of recent taps. When full, a new tap drops the oldest; consuming takes the
// oldest tap that is still young enough and discards the stale ones before it. Times are
// the game's scaled time, so the lifetime stretches in slow motion.

#include <vector>

#include "engine/math/Vector.h"

namespace Quorvel::Flow {

class TapBuffer {
 public:
  // Lifetime at least 0, capacity at least 1.
  TapBuffer(float lifetime, int capacity);

  void Push(const engine::Vector2& screenPosition, float time);
  bool TryConsume(float time, engine::Vector2& screenPosition);
  void Clear();
  bool HasPending() const { return _count > 0; }
  int Count() const { return _count; }
  int Capacity() const { return static_cast<int>(_positions.size()); }
  float Lifetime() const { return _lifetime; }

 private:
  float _lifetime;
  std::vector<engine::Vector2> _positions;
  std::vector<float> _stamps;
  int _head = 0;
  int _count = 0;
};

}  // namespace Quorvel::Flow
