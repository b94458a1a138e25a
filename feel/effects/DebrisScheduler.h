#pragma once
// The process's debris scheduler. Requests are released at once while the frame's release
// count allows, else queued (at most 8 frames ahead) and released oldest first on the
// tick; over the group cap the oldest group is hurried rather than removed. Effects and
// groups sit in swap-removed lists and know their slot. Main thread only.

#include <array>
#include <vector>

#include "feel/effects/IDebrisScheduler.h"

namespace Quorvel::Fx {

class DebrisScheduler final : public IDebrisScheduler {
 public:
  static constexpr int MinShardsPerGroup = 1;
  static constexpr float SlowFrameSeconds = 0.036f;
  static constexpr int QueueFramesAhead = 8;
  static constexpr int MaxQueue = 64;

  DebrisScheduler();

  void Submit(const DebrisRequest& request) override;
  void Register(IFxTickable* effect, engine::Handle<engine::Component> owner = {}) override;
  void Unregister(IFxTickable* effect) override;
  void Tick(float deltaTime, float unscaledDeltaTime) override;
  int ShardAllowance() const override;
  void CancelAll() override;
  void Clear() override;
  int LiveGroups() const override { return static_cast<int>(_groups.size()); }
  int LiveBodies() const override { return _liveBodies; }
  int Queued() const override { return _queued; }
  int Dropped() const override { return _dropped; }
  int LiveEffects() const { return static_cast<int>(_effects.size()); }
  static int SpawnsPerFrame();
  static int QueueCapacity();

 private:
  // Half a line a slot: the owner is kept by its liveness record alone (an empty record for
  // a plain object), and a group's other face is found again on the rare paths that need it.
  // An effect that only waits is timed here, so its tick reads no line of its own.
  struct Slot {
    IFxTickable* effect = nullptr;
    engine::SlotRef owner;
    union {
      int charge = 0;  // a group's bodies
      float elapsed;   // a timed effect's time so far
    };
    float wait = 0.0f;  // above 0: the effect's FxWaitSeconds, timed here
    bool Timed() const { return wait > 0.0f; }
    bool Alive() const { return effect && (owner.generation == 0 || engine::detail::SlotAlive(owner)); }
  };
  static IDebrisGroup* GroupOf(const Slot& slot);

  void Release(const DebrisRequest& request);
  void MakeRoom();
  void TickList(std::vector<Slot>& list, float deltaTime, bool groups);
  void Remove(std::vector<Slot>& list, int slot, IFxTickable* effect, bool groups);
  static int IndexOf(const std::vector<Slot>& list, const IFxTickable* effect);
  static bool Holds(const std::vector<Slot>& list, int slot, const IFxTickable* effect);

  std::array<DebrisRequest, MaxQueue> _queue;
  int _head = 0;
  int _queued = 0;
  std::vector<Slot> _groups;
  std::vector<Slot> _effects;
  int _liveBodies = 0;
  int _releasedThisFrame = 0;
  int _dropped = 0;
};

}  // namespace Quorvel::Fx
