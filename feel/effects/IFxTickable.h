#pragma once
// Pooled effects and debris groups ticked by the debris scheduler in one loop.

namespace Quorvel::Fx {

class IDebrisGroup;

class IFxTickable {
 public:
  virtual ~IFxTickable() = default;
  // The owner's index in the scheduler; -1 when not registered.
  virtual int FxSlot() const = 0;
  virtual void SetFxSlot(int slot) = 0;
  // False when the effect is done.
  virtual bool FxTick(float deltaTime) = 0;
  virtual void FxCancel() = 0;
  // Above 0: all the effect does on its ticks is wait that long (scaled seconds, read when it
  // is registered). The scheduler then counts the time in its own list, as FxTick would, and
  // calls FxExpired on the tick that reaches it instead of FxTick on every tick.
  virtual float FxWaitSeconds() const { return 0.0f; }
  virtual void FxExpired() {}
  // A shard group answers itself: the scheduler tells its lists apart by this, not by a cast.
  virtual IDebrisGroup* AsDebrisGroup() { return nullptr; }
};

// A shard group whose bodies count against the debris body budget.
class IDebrisGroup {
 public:
  virtual ~IDebrisGroup() = default;
  virtual int ActiveShards() const = 0;
  virtual float Age() const = 0;
  virtual void HurryUp() = 0;
  virtual bool IsHurrying() const = 0;
};

}  // namespace Quorvel::Fx
