#pragma once
// Refuses aimed targets below the tabletop (the aim floor) while the rule says so, raising
// Refused with the tap and the target it would have had. The rule is read at each tap.

#include <memory>

#include "engine/delegates/Delegate.h"
#include "engine/delegates/Event.h"
#include "gameplay/cannon/AimRules.h"
#include "gameplay/cannon/IAimResolver.h"
#include "gameplay/levels/IAimFloor.h"
#include "gameplay/levels/LiveRef.h"

namespace Quorvel::Gameplay {

class TableFloorAimResolver final : public IAimResolver {
 public:
  // inner is required (std::invalid_argument "inner"); floor and rule may be empty. A floor
  // that is an engine component or another liveness source reads as absent once it is gone.
  TableFloorAimResolver(std::shared_ptr<IAimResolver> inner, IAimFloor* floor, engine::Func<AimFloorRule()> rule);

  bool TryResolve(const engine::Vector2& screenPosition, float surfaceClearance, engine::Vector3& worldTarget) override;

  engine::Event<engine::Vector2, engine::Vector3>& Refused() { return _refused; }

 private:
  std::shared_ptr<IAimResolver> _inner;
  Contacts::LiveRef<IAimFloor> _floor;
  engine::Func<AimFloorRule()> _rule;
  engine::Event<engine::Vector2, engine::Vector3> _refused;
};

}  // namespace Quorvel::Gameplay
