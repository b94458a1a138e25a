#include "gameplay/levels/TntObject.h"

#include <algorithm>
#include <deque>

#include "engine/physics/RigidBody.h"

namespace Quorvel::Objects {

namespace {

// The lists a blast works in, one pair per depth of blasts started from inside a blast (a
// chain), shared by every TNT and kept from blast to blast. A deque, so a deeper chain adds
// lists without moving the ones outer blasts are walking.
struct BlastLists {
  std::vector<BaseObject*> results;
  std::vector<engine::Handle<BaseObject>> targets;
};
std::deque<BlastLists>& BlastBuffers() {
  static std::deque<BlastLists> buffers;
  return buffers;
}
std::size_t g_blastDepth = 0;

BlastLists& BlastListsAt(std::size_t depth) {
  std::deque<BlastLists>& all = BlastBuffers();
  while (all.size() <= depth) {
    all.emplace_back();
    all.back().results.reserve(32);
    all.back().targets.reserve(32);
  }
  return all[depth];
}

}  // namespace

void TntObject::OnRented() {
  BaseObject::OnRented();
  *_detonating = false;
}

void TntObject::OnBeforeBreak(BreakCause /*cause*/) {
  if (*_detonating || !Registry()) return;
  *_detonating = true;
  const std::size_t depth = g_blastDepth++;
  std::vector<BaseObject*>& results = BlastListsAt(depth).results;
  Blast(results);
  results.clear();
  --g_blastDepth;
}

void TntObject::Blast(std::vector<BaseObject*>& results) {
  const engine::Vector3 center = Position();
  results.clear();
  Registry()->QueryRadius(center, blastRadius, results);
  // Breaking may run other blasts (and a registry may answer from a list of its own), so
  // walk handles: an object returned to its pool is skipped as broken.
  std::vector<engine::Handle<BaseObject>>& targets = BlastListsAt(g_blastDepth).targets;
  targets.clear();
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
  targets.clear();
  results.clear();
}

}  // namespace Quorvel::Objects
