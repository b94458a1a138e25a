/*
 * Plans when and how each sprite of a burst scatters and flies, and computes the points of its
 * arc. A registry maps a trajectory type to the shared object whose Plan fills a CoinFlightState
 * from the style, the stagger and the sprite's index. The TrajectoryMath helpers supply the
 * jittered values for those plans. ArcPathSampler then bends a straight path by a height and a
 * sideways amount, both following one profile.
 */
#include "kits/presentation/coins/trajectories/CoinTrajectories.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"

namespace CoreModules::CoinKit::Trajectories {

namespace {

float R(float j) { return engine::Random::Default().Range(-j, j); }

std::map<CoinFlyTrajectory, std::shared_ptr<ICoinTrajectory>>& Map() {
  // Filled on first use, so a registration made during static initialisation also finds the
  // defaults in place.
  static std::map<CoinFlyTrajectory, std::shared_ptr<ICoinTrajectory>> map = [] {
    std::map<CoinFlyTrajectory, std::shared_ptr<ICoinTrajectory>> m;
    for (const auto& t : {ScatterThenFlyTrajectory::Instance(), ParabolaTrajectory::Instance(), FireworkTrajectory::Instance(),
                          HomingMagnetTrajectory::Instance()})
      m[t->Type()] = t;
    return m;
  }();
  return map;
}

}  // namespace

engine::Vector2 TrajectoryMath::ScatterOffset(const CoinFlyStyle& s) {
  // Returns before drawing, so a style without scatter leaves the random sequence untouched.
  if (s.scatterRadius <= 0) return {0, 0};
  const engine::Vector2 p = engine::Random::Default().InsideUnitCircle();
  return {p.x * s.scatterRadius, p.y * s.scatterRadius};
}
float TrajectoryMath::ArcHeight(const CoinFlyStyle& s, float m) {
  // The factor scales the jitter too: height 200 with jitter 20 and a factor of 0.5 gives 90 to
  // 110.
  return (s.arcHeight + (s.arcHeightJitter > 0 ? R(s.arcHeightJitter) : 0.0f)) * m;
}
float TrajectoryMath::ArcLateral(const CoinFlyStyle& s) { return s.arcLateralJitter > 0 ? R(s.arcLateralJitter) : 0.0f; }
float TrajectoryMath::Spin(const CoinFlyStyle& s) { return s.arcSpinDegrees + (s.arcSpinJitter > 0 ? R(s.arcSpinJitter) : 0.0f); }
float TrajectoryMath::FlyDuration(const CoinFlyStyle& s) {
  // The floor matters when the jitter exceeds the duration: 0.1 with a draw of -0.3 would be
  // negative and becomes 0.01.
  return std::max(s.flyDuration + (s.flyDurationJitter > 0 ? R(s.flyDurationJitter) : 0.0f), 0.01f);
}

// Gives each family one shared object, created on first use and returned as the base pointer, so
// that the families can stand together in one braced list.
#define QV_INSTANCE(Name, TypeValue)                                       \
  const std::shared_ptr<ICoinTrajectory>& Name::Instance() {               \
    static const std::shared_ptr<ICoinTrajectory> i = std::make_shared<Name>(); \
    return i;                                                              \
  }                                                                        \
  CoinFlyTrajectory Name::Type() const { return TypeValue; }
QV_INSTANCE(ScatterThenFlyTrajectory, CoinFlyTrajectory::ScatterThenFly)
QV_INSTANCE(ParabolaTrajectory, CoinFlyTrajectory::Parabola)
QV_INSTANCE(FireworkTrajectory, CoinFlyTrajectory::Firework)
QV_INSTANCE(HomingMagnetTrajectory, CoinFlyTrajectory::HomingMagnet)
#undef QV_INSTANCE

// Every family draws in the order scatter offset, flight length, height, sideways offset,
// spin, skipping the draws it does not use. Scatter first, then fly, with the arc damped by
// `arc` (0: a straight flight).
void PlanScatterFirst(const CoinBurstPlan& plan, int i, CoinFlightState& s, float arc) {
  const CoinFlyStyle& st = *plan.Style;
  const float at = plan.Stagger * static_cast<float>(i);
  s.AppearAt = s.ScatterAt = at;
  s.ScatterDuration = st.scatterDuration;
  s.ScatterOffset = TrajectoryMath::ScatterOffset(st);
  // With a stagger of 0.1 and a scatter of 0.3, sprite 2 appears at 0.2 and flies at 0.5.
  s.FlyAt = at + st.scatterDuration;
  s.FlyDuration = TrajectoryMath::FlyDuration(st);
  s.ArcHeight = arc > 0 ? TrajectoryMath::ArcHeight(st, arc) : 0.0f;
  // ArcLateral takes no factor, unlike ArcHeight, so the damping is applied here.
  s.ArcLateral = arc > 0 ? TrajectoryMath::ArcLateral(st) * arc : 0.0f;
  s.Spin = TrajectoryMath::Spin(st);
}

void ScatterThenFlyTrajectory::Plan(const CoinBurstPlan& plan, int i, CoinFlightState& s) const { PlanScatterFirst(plan, i, s, 0); }
engine::Ease ScatterThenFlyTrajectory::FlyEase(const CoinFlyStyle& s) const { return s.flyEase; }

void ParabolaTrajectory::Plan(const CoinBurstPlan& plan, int i, CoinFlightState& s) const {
  const CoinFlyStyle& st = *plan.Style;
  const float at = plan.Stagger * static_cast<float>(i);
  s.AppearAt = s.ScatterAt = at;
  s.ScatterDuration = 0;
  s.ScatterOffset = {0, 0};
  // Flight starts the moment the sprite appears, because there is no scatter to wait for.
  s.FlyAt = at;
  s.FlyDuration = TrajectoryMath::FlyDuration(st);
  s.ArcHeight = TrajectoryMath::ArcHeight(st, 1);
  s.ArcLateral = TrajectoryMath::ArcLateral(st);
  s.Spin = TrajectoryMath::Spin(st);
}
engine::Ease ParabolaTrajectory::FlyEase(const CoinFlyStyle& s) const { return s.arcEase; }

void FireworkTrajectory::Plan(const CoinBurstPlan& plan, int i, CoinFlightState& s) const {
  const CoinFlyStyle& st = *plan.Style;
  s.AppearAt = s.ScatterAt = 0;
  s.ScatterDuration = st.scatterDuration;
  s.ScatterOffset = TrajectoryMath::ScatterOffset(st);
  // The stagger counts from the end of the common scatter: at 0.1 with a scatter of 0.3, sprite 3
  // hangs until 0.6.
  s.FlyAt = st.scatterDuration + plan.Stagger * static_cast<float>(i);
  s.FlyDuration = TrajectoryMath::FlyDuration(st);
  s.ArcHeight = 0;
  s.ArcLateral = 0;
  s.Spin = TrajectoryMath::Spin(st);
}
engine::Ease FireworkTrajectory::FlyEase(const CoinFlyStyle& s) const { return s.flyEase; }

void HomingMagnetTrajectory::Plan(const CoinBurstPlan& plan, int i, CoinFlightState& s) const {
  PlanScatterFirst(plan, i, s, HomingArcDamp);
}
engine::Ease HomingMagnetTrajectory::FlyEase(const CoinFlyStyle& s) const { return s.flyEase; }

void CoinTrajectoryRegistry::Register(std::shared_ptr<ICoinTrajectory> trajectory) {
  if (!trajectory) return;
  // Replaces whatever held this type. std::move is only a cast here; the pointer is emptied inside
  // the assignment, after Type() has been read.
  Map()[trajectory->Type()] = std::move(trajectory);
}

std::shared_ptr<ICoinTrajectory> CoinTrajectoryRegistry::Get(CoinFlyTrajectory type) {
  auto& m = Map();
  // Returns a shared copy, so a caller can keep using a trajectory that is replaced later. An
  // unregistered type gets the scatter-then-fly family.
  if (auto it = m.find(type); it != m.end() && it->second) return it->second;
  return ScatterThenFlyTrajectory::Instance();
}

void CoinTrajectoryRegistry::ResetToDefaults() {
  auto& m = Map();
  // Clearing first also removes registrations for types outside the four defaults.
  m.clear();
  for (const auto& t : {ScatterThenFlyTrajectory::Instance(), ParabolaTrajectory::Instance(), FireworkTrajectory::Instance(),
                        HomingMagnetTrajectory::Instance()})
    m[t->Type()] = t;
}

// The profile is kept as a pointer, so the curve must outlive the sampler. The sideways direction
// stays +x in either space.
ArcPathSampler::ArcPathSampler(engine::Vector2 start, engine::Vector2 end, float height, float lateral, ArcOffsetSpace space,
                               const engine::Curve* profile)
    : _start(start), _end(end), _offsetDir(0, 1), _lateralDir(1, 0), _height(height), _lateral(lateral), _profile(profile) {
  if (space == ArcOffsetSpace::PathPerpendicular) {
    const engine::Vector2 d = end - start;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Turns the path a quarter turn counter-clockwise: (0, 100) gives (-1, 0). A path of almost no
    // length keeps the upward default, which avoids dividing by zero.
    if (len > 0.0001f) _offsetDir = engine::Vector2(-d.y / len, d.x / len);
  }
}

float ArcPathSampler::Profile(float t) const {
  if (_profile && _profile->length() > 0) return _profile->Evaluate(t);
  return std::sin(3.14159265f * t);
}

// Follows a moving end, while the hump keeps the direction found from the end given at
// construction. The profile should be 0 at t = 1, or the path misses liveEnd by that share of the
// offsets. From (0, 0) to (100, 0) with height 50 upwards, lateral 20 and a profile of 1 at t =
// 0.5, the point is (70, 50).
engine::Vector2 ArcPathSampler::EvaluateTowards(engine::Vector2 liveEnd, float t) const {
  const float k = Profile(t);
  return _start + (liveEnd - _start) * t + _offsetDir * (k * _height) + _lateralDir * (k * _lateral);
}

const engine::Curve& ArcPathSampler::DefaultProfile() {
  // Static, so samplers may keep its address.
  static const engine::Curve curve = DefaultArcProfile();
  return curve;
}

}  // namespace CoreModules::CoinKit::Trajectories
