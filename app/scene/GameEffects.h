#pragma once
// The game's break and impact effects, composed in code: per object type an effect
// template (a splash and a dust puff in the type's colour, or white for the products the
// palettes tint) with a group of shard bodies, the impact sparks, and the particle
// database that maps every id of the catalog to them. The scene hands the effect service
// to the gameplay controller through its service builders.

#include <memory>
#include <string>

#include "core/ObjectType.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "feel/contracts/IFxService.h"
#include "feel/effects/ParticleDatabase.h"
#include "gameplay/loop/GameplayServiceFactories.h"

namespace Quorvel::App {

class GameEffects {
 public:
  // Particles per break splash; the window checks count them.
  static constexpr int SplashParticles = 28;

  // The database over this runtime's templates, made once per runtime.
  static std::shared_ptr<const Fx::ParticleDatabase> Database();
  // Builds the effect service from the controller's pools and configuration.
  static Flow::GameplayServiceFactories::Builder<Fx::IFxService> ServiceBuilder();
  // The colour of a type's splash particles.
  static engine::Color SplashColorFor(Objects::ObjectType type);

  static engine::Object& CreateBreakEffect(const std::string& name, const engine::Color& splash, engine::Object* shards);
  static engine::Object& CreateImpactEffect(const std::string& name, const engine::Color& color, int count);
  static engine::Object& CreateShardGroup(const std::string& name, const engine::Color& color, bool withLid);
};

}  // namespace Quorvel::App
