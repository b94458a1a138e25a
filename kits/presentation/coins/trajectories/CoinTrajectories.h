/*
 * Splits a coin burst's motion into two jobs: a family fills one sprite's flight state from the
 * plan and the sprite's index, and the sampler turns a progress value into a point on a curved
 * path. The families declared here have no data members, and Plan writes to the state it is given,
 * so one shared instance can plan many sprites.
 */
#pragma once
// The four trajectory families that plan each sprite's timing and path, the registry that
// maps a style's trajectory to a family, the shared random draws and the arc sampler.

#include <map>
#include <memory>

#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "kits/presentation/coins/CoinBurstRecords.h"

namespace CoreModules::CoinKit::Trajectories {

class ICoinTrajectory {
 public:
  virtual ~ICoinTrajectory() = default;
  virtual CoinFlyTrajectory Type() const = 0;
  virtual void Plan(const CoinBurstPlan& plan, int index, CoinFlightState& state) const = 0;
  // Both easings default to the style's own; the four families below override only the fly easing.
  virtual engine::Ease ScatterEase(const CoinFlyStyle& style) const { return style.scatterEase; }
  virtual engine::Ease FlyEase(const CoinFlyStyle& style) const { return style.flyEase; }
};

#define QV_COIN_TRAJECTORY(Name)                                                         \
  class Name final : public ICoinTrajectory {                                            \
   public:                                                                               \
    static const std::shared_ptr<ICoinTrajectory>& Instance();                           \
    CoinFlyTrajectory Type() const override;                                             \
    void Plan(const CoinBurstPlan& plan, int index, CoinFlightState& state) const override; \
    engine::Ease FlyEase(const CoinFlyStyle& style) const override;                     \
  };
QV_COIN_TRAJECTORY(ScatterThenFlyTrajectory)
QV_COIN_TRAJECTORY(ParabolaTrajectory)
QV_COIN_TRAJECTORY(FireworkTrajectory)
QV_COIN_TRAJECTORY(HomingMagnetTrajectory)
#undef QV_COIN_TRAJECTORY

constexpr float HomingArcDamp = 0.35f;

// All access is static, so a registration affects every later lookup in the program. Get returns
// the pointer by value, so a caller keeps its family alive even if the entry is replaced
// afterwards.
class CoinTrajectoryRegistry {
 public:
  static void Register(std::shared_ptr<ICoinTrajectory> trajectory);
  // The ScatterThenFly family for a type with no entry.
  static std::shared_ptr<ICoinTrajectory> Get(CoinFlyTrajectory type);
  static void ResetToDefaults();
};

// Draws on the engine's shared random generator; r(j) is uniform in [−j, j].
struct TrajectoryMath {
  static engine::Vector2 ScatterOffset(const CoinFlyStyle& style);
  static float ArcHeight(const CoinFlyStyle& style, float multiplier);
  static float ArcLateral(const CoinFlyStyle& style);
  static float Spin(const CoinFlyStyle& style);
  static float FlyDuration(const CoinFlyStyle& style);
};

class ArcPathSampler {
 public:
  // The sampler keeps the curve as a raw pointer, so the curve in use must outlive it.
  ArcPathSampler(engine::Vector2 start, engine::Vector2 end, float height, float lateral, ArcOffsetSpace space,
                 const engine::Curve* profile);
  engine::Vector2 Evaluate(float t) const { return EvaluateTowards(_end, t); }
  // Takes the end point on each call, so a path can follow a moving target without a new sampler.
  engine::Vector2 EvaluateTowards(engine::Vector2 liveEnd, float t) const;
  float Profile(float t) const;
  engine::Vector2 OffsetDirection() const { return _offsetDir; }
  static const engine::Curve& DefaultProfile();

 private:
  engine::Vector2 _start, _end, _offsetDir, _lateralDir;
  float _height, _lateral;
  const engine::Curve* _profile;
};

}  // namespace CoreModules::CoinKit::Trajectories
