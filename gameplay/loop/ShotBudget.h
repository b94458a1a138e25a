#pragma once
// The level's balls: how many it grants and how many remain.

#include <algorithm>

namespace Quorvel::Flow {

class ShotBudget {
 public:
  int Total() const { return _total; }
  void SetTotal(int value) { _total = value; }
  int Remaining() const { return _remaining; }
  void SetRemaining(int value) { _remaining = value; }

  bool HasShots() const { return _remaining > 0; }
  int Spent() const { return _total - _remaining; }

  // Both become max(0, total).
  void Reset(int total) { _total = _remaining = std::max(0, total); }
  bool TrySpend() {
    if (_remaining <= 0) return false;
    --_remaining;
    return true;
  }
  void Refund(int amount) { _remaining = std::min(_total, _remaining + std::max(0, amount)); }
  // A revive: more balls on both counts.
  void Grant(int amount) {
    const int n = std::max(0, amount);
    _total += n;
    _remaining += n;
  }

 private:
  int _total = 0;
  int _remaining = 0;
};

}  // namespace Quorvel::Flow
