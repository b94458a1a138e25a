/*
 * Adapts the shared object behaviour for three kinds: one breaks on touching the ground, one takes
 * its mass from a disc's volume, and one spins its inner parts on each physics step. Each override
 * leans on BaseObject for the rest.
 */
#include <cmath>
#include <numbers>

#include "core/GameLayers.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Time.h"
#include "gameplay/levels/DiscObject.h"
#include "gameplay/levels/JarObject.h"
#include "gameplay/levels/WormholeObject.h"

namespace Quorvel::Objects {

// Ground contact breaks a configured jar at any speed; other contacts get the base handling.
void JarObject::HandleBodyCollision(const engine::Collision& collision) {
  if (!IsBroken() && Profile() && collision.layer == Core::GameLayers::Ground) {
    Break(BreakCause::Ground);
    return;
  }
  BaseObject::HandleBodyCollision(collision);
}

void DiscObject::Configure(std::shared_ptr<ObjectProfile> profile, IObjectRegistry* registry, Core::IEventBus* bus,
                           const StageBounds& bounds) {
  BaseObject::Configure(std::move(profile), registry, bus, bounds);
  engine::RigidBody* body = Body();
  if (!body || !(diameter > 0.01f)) return;
  const float radius = diameter / 2.0f;
  // Volume is floored at 1, so small discs weigh one massPerCell. Diameter 2 and height 0.5 give
  // about 1.57 times that.
  const float volume = std::numbers::pi_v<float> * radius * radius * std::max(size.y, 0.1f);
  body->SetMass(Profile()->massPerCell * std::max(volume, 1.0f));
}

void WormholeObject::OnPhysicsStep() {
  BaseObject::OnPhysicsStep();
  // Tested after the base step, so a break made during it also stops the spin.
  if (IsBroken()) return;
  // The step's turn takes a sine and a cosine: it is made at the first part there is to turn.
  engine::Quaternion turn;
  bool turnTaken = false;
  for (const auto& part : insideParts) {
    engine::Object* o = part.Get();
    if (!o) continue;
    if (!turnTaken) {
      turn = engine::Quaternion::AngleAxis(spinDegreesPerSecond * engine::Time::DeltaTime(), engine::Vector3::forward());
      turnTaken = true;
    }
    o->Transform().SetLocalRotation(o->Transform().localRotation() * turn);
  }
}

void WormholeObject::RemapReferences(const engine::CloneMap& map) {
  BaseObject::RemapReferences(map);
  // Without this a clone would spin the parts of its source.
  for (auto& part : insideParts) part = map.Remap(part);
}

}  // namespace Quorvel::Objects
