/*
 * Translates the controller's parts into the director's parts before the base class is
 * constructed, wrapping the stage bodies and the profile database in callbacks.
 */
#include "gameplay/loop/GameplayFeel.h"

#include "core/GameServices.h"
#include "gameplay/levels/IStageBodies.h"
#include "gameplay/levels/ObjectProfileDatabase.h"

namespace Quorvel::Flow {

namespace {

Feel::FeelDirectorParts DirectorParts(const GameplayFeelParts& parts) {
  Feel::FeelDirectorParts d;
  d.config = parts.config;
  d.bus = parts.bus;
  d.fx = parts.fx;
  if (!d.fx) Core::GameServices::TryGet(d.fx);
  // The callback keeps this raw pointer, so the bodies must outlive the director.
  if (Objects::IStageBodies* bodies = parts.bodies) {
    d.bodies = [bodies](std::vector<engine::RigidBody*>& into, int max) { bodies->CollectBodies(into, max); };
  }
  if (const Objects::ObjectProfileDatabase* profiles = parts.profiles) {
    d.massPerCell = [profiles](Objects::ObjectType type) {
      Objects::ObjectProfileDatabase::ProfilePtr profile;
      // An unknown type and an empty profile both yield -1, which callers can tell from a real
      // mass.
      return profiles->TryGet(type, profile) && profile ? profile->massPerCell : -1.0f;
    };
  }
  d.shake = parts.shake;
  d.fov = parts.fov;
  d.sfxOutput = parts.sfxOutput;
  return d;
}

}  // namespace

GameplayFeel::GameplayFeel(const GameplayFeelParts& parts) : Feel::FeelDirector(DirectorParts(parts)) {}

}  // namespace Quorvel::Flow
