#pragma once
// Turns a ball's blow on an object into damage, push, torque and the ball's own velocity
// after the object breaks or survives. Stateless beyond its configuration.

#include <memory>

#include "core/ImpactRecords.h"
#include "gameplay/ball/BallConfig.h"

namespace Quorvel::Gameplay {

class BallImpactSolver final : public Impact::IImpactSolver {
 public:
  explicit BallImpactSolver(std::shared_ptr<const BallConfig> config);

  const std::shared_ptr<const BallConfig>& Config() const { return _config; }

  Impact::ImpactOutcome Solve(const Impact::ImpactContext& context, const Impact::ObjectImpactResponse& response,
                              float ballSpeedRetained) override;

  // The ball's velocity when the object breaks: kept share of the speed, turned towards
  // the mirror direction on a grazing hit.
  static engine::Vector3 ResolveBrokenBallVelocity(const Impact::ImpactContext& context,
                                                   const Impact::ObjectImpactResponse& response, float retained,
                                                   float pen);
  static engine::Vector3 ResolveSurvivedBallVelocity(const Impact::ImpactContext& context,
                                                     const Impact::ObjectImpactResponse& response, float pen);
  static engine::Vector3 ResolveReboundedBallVelocity(const Impact::ImpactContext& context,
                                                      const Impact::ObjectImpactResponse& response,
                                                      const engine::Vector3& n, float bounciness, float resist);

 private:
  engine::Vector3 ResolveDamage(const Impact::ImpactContext& context, float strength) const;
  engine::Vector3 ResolvePush(const Impact::ImpactContext& context, const Impact::ObjectImpactResponse& response,
                              float strength, float& pushStrength) const;

  std::shared_ptr<const BallConfig> _config;
};

}  // namespace Quorvel::Gameplay
