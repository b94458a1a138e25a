#pragma once
// The push a ball hit gives the unbroken objects around the one it hit: away from the
// contact, partly along the shot, falling off with distance and following the strength of
// the hit's own push. Shockwaves never damage anything.

#include <cstdint>
#include <vector>

#include "core/ImpactRecords.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "gameplay/ball/ShockwaveSettings.h"

namespace Quorvel::Objects {
class BaseObject;
}

namespace Quorvel::Gameplay {

struct ShockwaveContext {
  engine::Vector3 Center;     // the contact point
  engine::Vector3 Direction;  // the ball's direction at the hit
  float PushStrength = 0.0f;  // the hit outcome's push strength
  float MaxImpulse = 0.0f;    // push ceiling; 0 or less: none
  float ReferenceMass = 1.0f; // mass at which compensation is neutral
};

struct ShockwaveTarget {
  engine::Vector3 NearestPoint;  // the body's bounds point nearest the centre
  engine::Vector3 CenterOfMass;
  float Mass = 1.0f;
};

class IShockwaveSolver {
 public:
  virtual ~IShockwaveSolver() = default;
  virtual bool TrySolve(const ShockwaveContext& context, const ShockwaveSettings* settings,
                        const ShockwaveTarget& target, const Impact::ObjectImpactResponse* response,
                        Impact::ImpactOutcome& outcome) const = 0;
};

class ShockwaveSolver final : public IShockwaveSolver {
 public:
  static const ShockwaveSolver& Shared();

  bool TrySolve(const ShockwaveContext& context, const ShockwaveSettings* settings, const ShockwaveTarget& target,
                const Impact::ObjectImpactResponse* response, Impact::ImpactOutcome& outcome) const override;
  static engine::Vector3 ResolveDirection(const ShockwaveContext& context, const ShockwaveSettings& settings,
                                          const ShockwaveTarget& target);
};

class IShockwaveEmitter {
 public:
  virtual ~IShockwaveEmitter() = default;
  // The number of bodies pushed; `exclude` is the object the ball hit.
  virtual int Emit(const ShockwaveContext& context, const ShockwaveSettings* settings,
                   const Objects::BaseObject* exclude) = 0;
};

class PhysicsShockwaveEmitter final : public IShockwaveEmitter {
 public:
  static constexpr int BufferCapacity = 24;

  // The shared solver when none is given.
  explicit PhysicsShockwaveEmitter(const IShockwaveSolver* solver = nullptr);

  int Emit(const ShockwaveContext& context, const ShockwaveSettings* settings,
           const Objects::BaseObject* exclude) override;

 private:
  std::vector<engine::Collider*> _buffer;
  std::vector<std::int64_t> _touched;  // instance ids of the bodies pushed by this shockwave
  const IShockwaveSolver* _solver;
};

}  // namespace Quorvel::Gameplay
