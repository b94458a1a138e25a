#pragma once
// The registry of the current stage's live objects. Objects register when the factory
// configures them, report breaks and leaving play, and unregister when they return to
// their pool; the tracker answers how many remain, which lie within a radius, which
// bodies the stage has and whether the stage is at rest. It also runs the build-time
// settle pass. Entries are handles, so an object destroyed without unregistering reads as
// gone instead of dangling. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/IObjectRegistry.h"
#include "gameplay/levels/IStageBodies.h"
#include "gameplay/loop/StageSettle.h"

namespace Quorvel::Flow {

class StageTracker final : public Objects::IObjectRegistry, public Objects::IStageBodies {
 public:
  StageTracker();

  // IObjectRegistry
  int RemainingCount() const override;
  // RemainingCount() > 0, answered at the first object still in play.
  bool AnyRemaining() const;
  void Register(Objects::BaseObject* instance) override;
  int NotifyBroken(Objects::BaseObject* instance, Objects::BreakCause cause) override;
  void Unregister(Objects::BaseObject* instance) override;
  void NotifyLeftPlay(Objects::BaseObject* instance) override;
  void QueryRadius(const engine::Vector3& center, float radius,
                   std::vector<Objects::BaseObject*>& results) override;

  // IStageBodies
  void CollectBodies(std::vector<engine::RigidBody*>& into, int max) override;

  int BrokenThisShot() const { return _brokenThisShot; }
  int TotalAtStart() const { return _totalAtStart; }
  const std::vector<engine::Handle<Objects::BaseObject>>& Alive() const { return _alive; }

  void MarkStageBuilt();
  void BeginShot() { _brokenThisShot = 0; }
  void Clear();
  bool IsSettled(float speedThreshold, float angularThreshold) const;
  StageSettleReport PreSettle(IPhysicsStepper* stepper, const StageSettleSettings& settings);
  void SettleAll();
  // Logs every live object a physics sphere check cannot find; answers how many.
  int AuditQueryVisibility() const;

 private:
  int IndexOf(const Objects::BaseObject* instance) const;
  bool LeftPlay(const engine::Handle<Objects::BaseObject>& entry) const;
  void DropDead();

  std::vector<engine::Handle<Objects::BaseObject>> _alive;
  std::vector<engine::Handle<Objects::BaseObject>> _leftPlay;  // a subset of _alive
  int _brokenThisShot = 0;
  int _totalAtStart = 0;
  std::vector<Objects::IPreSettleBody*> _settleScratch;
  std::vector<Objects::IPreSettleBody*> _settleBodies;
};

}  // namespace Quorvel::Flow
