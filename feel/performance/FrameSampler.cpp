#include "feel/performance/FrameSampler.h"

#include <algorithm>

namespace Quorvel::Performance {

FrameSampler::FrameSampler(int capacity)
    : _ring(static_cast<std::size_t>(std::max(4, capacity)), 0.0f), _scratch(_ring.size(), 0.0f) {}

void FrameSampler::Push(float milliseconds) {
  _ring[static_cast<std::size_t>(_head)] = milliseconds;
  _head = (_head + 1) % Capacity();
  if (_count < Capacity()) ++_count;
  _sorted = false;
}

float FrameSampler::MedianMs() { return _count == 0 ? 0.0f : SortedAt(_count / 2); }

float FrameSampler::WorstMs() { return _count == 0 ? 0.0f : SortedAt(std::max(0, _count - _count / 10 - 1)); }

float FrameSampler::SortedAt(int index) {
  if (_sorted) return _scratch[static_cast<std::size_t>(index)];
  // The held samples are the first _count slots of the ring (it fills from 0 and only
  // wraps once full), so their order does not matter for the sort.
  for (int i = 0; i < _count; ++i) {
    const float v = _ring[static_cast<std::size_t>(i)];
    int j = i - 1;
    while (j >= 0 && _scratch[static_cast<std::size_t>(j)] > v) {
      _scratch[static_cast<std::size_t>(j + 1)] = _scratch[static_cast<std::size_t>(j)];
      --j;
    }
    _scratch[static_cast<std::size_t>(j + 1)] = v;
  }
  _sorted = true;
  return _scratch[static_cast<std::size_t>(index)];
}

}  // namespace Quorvel::Performance
