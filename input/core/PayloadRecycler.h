#pragma once
// Payload records for the events of one input manager, served from the library's record
// pools so that a steady frame allocates nothing. A handed-out record stays listed here; it
// goes back to its pool only once this list holds the last reference to it, so a handler
// that keeps a payload past its event never sees it change or reappear. Main thread only.

#include <memory>
#include <utility>
#include <vector>

#include "input/core/GestureDataPool.h"
#include "input/core/GesturePayloads.h"
#include "input/core/InputData.h"

namespace CoreModules::InputManagerSystem {

struct PayloadRecords;
// Sweeps every recycler of the group, payloads before finger records: a payload going back
// lets go of the finger record it held, which can then go back too.
void SweepPayloadGroup(PayloadRecords& group);

template <class T>
class PayloadRecycler {
 public:
  PayloadRecycler() : PayloadRecycler(64) {}
  explicit PayloadRecycler(int maxIdle) : _pool(0, maxIdle) {
    _outstanding.reserve(static_cast<std::size_t>(maxIdle > 0 ? maxIdle : 0));
  }

  // A record with every field at its default.
  std::shared_ptr<T> Get() {
    if (_pool.AvailableCount() == 0) {
      if (_group) {
        SweepPayloadGroup(*_group);
      } else {
        Sweep();
      }
    }
    std::shared_ptr<T> item = _pool.Get();
    *item = T{};
    _outstanding.push_back(item);
    return item;
  }

  // Returns every record nobody else holds any more.
  void Sweep() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _outstanding.size(); ++i) {
      std::shared_ptr<T>& item = _outstanding[i];
      if (item.use_count() == 1) {
        // Dropped first: a pool's reset would otherwise reset the live finger records the
        // payload refers to.
        *item = T{};
        _pool.Return(item);
        item.reset();
      } else {
        if (kept != i) _outstanding[kept] = std::move(item);
        ++kept;
      }
    }
    _outstanding.resize(kept);
  }

  // Set by the group that holds this recycler.
  void SetGroup(PayloadRecords* group) { _group = group; }
  int OutstandingCount() const { return static_cast<int>(_outstanding.size()); }
  int IdleCount() const { return _pool.AvailableCount(); }
  int CreatedCount() const { return _pool.TotalCreatedCount(); }

 private:
  GestureDataPool<T> _pool;
  std::vector<std::shared_ptr<T>> _outstanding;
  PayloadRecords* _group = nullptr;
};

// One recycler per record a producer raises; the group sweeps together. Not copied: a copy
// of a producer starts its own records.
struct PayloadRecords {
  PayloadRecords() {
    Inputs.SetGroup(this);
    Taps.SetGroup(this);
    LongTaps.SetGroup(this);
    Drags.SetGroup(this);
    Swipes.SetGroup(this);
    Flicks.SetGroup(this);
    Holds.SetGroup(this);
    Pinches.SetGroup(this);
    Rotates.SetGroup(this);
    MultiTouches.SetGroup(this);
  }
  PayloadRecords(const PayloadRecords&) : PayloadRecords() {}
  PayloadRecords& operator=(const PayloadRecords&) { return *this; }

  PayloadRecycler<InputData> Inputs;
  PayloadRecycler<TapData> Taps;
  PayloadRecycler<LongTapData> LongTaps;
  PayloadRecycler<DragData> Drags;
  PayloadRecycler<SwipeData> Swipes;
  PayloadRecycler<FlickData> Flicks;
  PayloadRecycler<HoldData> Holds;
  PayloadRecycler<PinchData> Pinches;
  PayloadRecycler<RotateData> Rotates;
  PayloadRecycler<MultiTouchGestureData> MultiTouches;
};

inline void SweepPayloadGroup(PayloadRecords& group) {
  group.MultiTouches.Sweep();
  group.Taps.Sweep();
  group.LongTaps.Sweep();
  group.Drags.Sweep();
  group.Swipes.Sweep();
  group.Flicks.Sweep();
  group.Holds.Sweep();
  group.Pinches.Sweep();
  group.Rotates.Sweep();
  group.Inputs.Sweep();
}

}  // namespace CoreModules::InputManagerSystem
