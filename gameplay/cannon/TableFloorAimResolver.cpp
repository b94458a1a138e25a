/*
 * Wraps another resolver and can veto its result: the inner one runs first, and only a target it
 * found is compared with the floor height. A missing floor, rule or height lets the target through
 * unchanged.
 */
#include "gameplay/cannon/TableFloorAimResolver.h"

#include <exception>
#include <stdexcept>

#include "engine/log/Log.h"

namespace Quorvel::Gameplay {

TableFloorAimResolver::TableFloorAimResolver(std::shared_ptr<IAimResolver> inner, IAimFloor* floor,
                                             engine::Func<AimFloorRule()> rule)
    : _inner(std::move(inner)), _floor(floor), _rule(std::move(rule)) {
  if (!_inner) throw std::invalid_argument("inner");
}

bool TableFloorAimResolver::TryResolve(const engine::Vector2& screenPosition, float surfaceClearance,
                                       engine::Vector3& worldTarget) {
  if (!_inner->TryResolve(screenPosition, surfaceClearance, worldTarget)) return false;
  const IAimFloor* floor = _floor.Get();
  if (!floor || !_rule.IsAlive()) return true;
  const AimFloorRule rule = _rule();
  if (!rule.Enabled) return true;
  float floorY = 0.0f;
  if (!floor->TryGetAimFloorY(floorY) || rule.Allows(worldTarget.y, floorY)) return true;
  // Copied before the output is zeroed, because listeners receive the refused point while the
  // caller gets zero along with false.
  const engine::Vector3 refused = worldTarget;
  worldTarget = engine::Vector3::zero();
  // Listener exceptions are logged here, so a failing listener does not turn the refusal into a
  // throw.
  _refused.InvokeCatching([](std::exception_ptr e) { engine::Log::Exception(e); }, screenPosition, refused);
  return false;
}

}  // namespace Quorvel::Gameplay
