/*
 * Keeps taps in two parallel arrays, with _head at the oldest entry and _count entries following
 * it, wrapping at the capacity.
 */
#include "gameplay/cannon/TapBuffer.h"

#include <algorithm>

namespace Quorvel::Flow {

// _stamps takes its size from _positions, so _positions must stay declared before it.
TapBuffer::TapBuffer(float lifetime, int capacity)
    : _lifetime(std::max(0.0f, lifetime)),
      _positions(static_cast<std::size_t>(std::max(1, capacity))),
      _stamps(_positions.size(), 0.0f) {}

void TapBuffer::Push(const engine::Vector2& screenPosition, float time) {
  const int capacity = Capacity();
  // With capacity 3 and _head at 2, dropping the oldest moves _head to 0, and the new tap lands in
  // the freed slot 2.
  if (_count == capacity) {
    _head = (_head + 1) % capacity;
    --_count;
  }
  const int slot = (_head + _count) % capacity;
  _positions[static_cast<std::size_t>(slot)] = screenPosition;
  _stamps[static_cast<std::size_t>(slot)] = time;
  ++_count;
}

bool TapBuffer::TryConsume(float time, engine::Vector2& screenPosition) {
  const int capacity = Capacity();
  while (_count > 0) {
    const auto slot = static_cast<std::size_t>(_head);
    _head = (_head + 1) % capacity;
    --_count;
    // A tap exactly as old as the lifetime still counts.
    if (time - _stamps[slot] > _lifetime) continue;
    screenPosition = _positions[slot];
    return true;
  }
  screenPosition = engine::Vector2::zero();
  return false;
}

void TapBuffer::Clear() {
  _head = 0;
  _count = 0;
}

}  // namespace Quorvel::Flow
