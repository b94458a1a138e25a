#pragma once
// A ring of frame times in milliseconds with its median and an about-90th-percentile
// "worst". Two arrays are allocated at construction; nothing after.

#include <vector>

namespace Quorvel::Performance {

class FrameSampler {
 public:
  // At least 4 slots.
  explicit FrameSampler(int capacity);

  void Push(float milliseconds);
  void Clear() {
    _head = _count = 0;
    _sorted = false;
  }
  // The sorted sample at Count / 2 (the upper middle for an even count); 0 when empty.
  float MedianMs();
  // The sorted sample at max(0, Count − Count / 10 − 1); 0 when empty.
  float WorstMs();

  int Capacity() const { return static_cast<int>(_ring.size()); }
  int Count() const { return _count; }
  bool IsFull() const { return _count >= Capacity(); }

 private:
  float SortedAt(int index);

  std::vector<float> _ring;
  std::vector<float> _scratch;
  int _head = 0;
  int _count = 0;
  // The scratch holds the samples sorted since the last push: the median and the worst,
  // asked one after the other, sort once.
  bool _sorted = false;
};

}  // namespace Quorvel::Performance
