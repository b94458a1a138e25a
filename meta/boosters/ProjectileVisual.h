#pragma once
// The visual of one booster projectile: rented from the pools when a template is set and a
// pool service is registered, else a stand-alone primitive with a trail. A stand-alone
// visual leaves its trail to fade when it goes.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Quorvel::Boosters {

class ProjectileVisual {
 public:
  enum class Shape { Capsule, Sphere };

  struct Look {
    const char* name;
    Shape shape;
    engine::Vector3 bodyScale;
    engine::Quaternion bodyTurn;
    engine::Color colour;
    const char* trailName;
    float trailTime;
    float trailWidth;
    engine::Color trailStart;
    engine::Color trailEnd;
  };

  static const Look& RocketLook();
  static const Look& BombLook();

  ProjectileVisual() = default;
  ProjectileVisual(const ProjectileVisual&) = delete;
  ProjectileVisual& operator=(const ProjectileVisual&) = delete;
  ~ProjectileVisual() { Destroy(); }

  // The previous visual goes first.
  void Build(engine::Object* prefab, float projectileScale, const engine::Vector3& position,
             const engine::Quaternion& rotation, const Look& look);
  void Place(const engine::Vector3& position, const engine::Quaternion& rotation);
  void Destroy();
  engine::Object* Get() const { return _visual.Get(); }
  bool Pooled() const { return _pooled; }

 private:
  engine::Handle<engine::Object> _visual;
  bool _pooled = false;
};

}  // namespace Quorvel::Boosters
