#include "gameplay/levels/TntObject.h"

#include <algorithm>

#include "engine/physics/RigidBody.h"

namespace Quorvel::Objects {

namespace {

// Shared by every TNT and reused from blast to blast; a blast that starts while another
// runs works in a list of its own.
std::vector<BaseObject*>& BlastBuffer() {
  static std::vector<BaseObject*> buffer = [] {
    std::vector<BaseObject*> b;
    b.reserve(32);
    return b;
  }();
  return buffer;
}
bool g_blastBufferInUse = false;

}  // namespace

void TntObject::OnRented() {
  BaseObject::OnRented();
  *_detonating = false;
}

void TntObject::OnBeforeBreak(BreakCause /*cause*/) {
  if (*_detonating || !Registry()) return;
  *_detonating = true;
  if (!g_blastBufferInUse) {
    g_blastBufferInUse = true;
    std::vector<BaseObject*>& results = BlastBuffer();
    Blast(results);
    results.clear();
    g_blastBufferInUse = false;
  } else {
    std::vector<BaseObject*> results;
    Blast(results);
  }
}

void TntObject::Blast(std::vector<BaseObject*>& results) {
  const engine::Vector3 center = Position();
  results.clear();
  Registry()->QueryRadius(center, blastRadius, results);
  // Breaking may run other blasts (and a registry may answer from a list of its own), so
  // walk handles: an object returned to its pool is skipped as broken.
  std::vector<engine::Handle<BaseObject>> targets;
  targets.reserve(results.size());
  for (BaseObject* o : results) targets.push_back(o ? engine::HandleOf(*o) : engine::Handle<BaseObject>());
  for (const auto& handle : targets) {
    BaseObject* object = handle.Get();
    if (!object || object == this || object->IsBroken()) continue;
    const engine::Vector3 offset = object->Position() - center;
    const float d = offset.magnitude();
    if (d > blastRadius) continue;
    const float falloff = std::clamp(1.0f - d / blastRadius, 0.0f, 1.0f);
    const engine::Vector3 direction = d <= 0.001f ? engine::Vector3::up() : offset.normalized();
    object->ReleaseFromPlatform(Contacts::PlatformReleaseCause::Blast);
    if (engine::RigidBody* body = object->Body()) {
      body->AddForce(object->ApplyBlastMultiplier(engine::Vector3(direction * falloff * blastImpulse)),
                     engine::ForceMode::Impulse);
    }
    object->Break(BreakCause::Explosion);
  }
  results.clear();
}

}  // namespace Quorvel::Objects
