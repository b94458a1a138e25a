/*
 * Turns a surface hit into a spawned decal, through one registered placer that other code reaches
 * by Instance. Each PlaceDecal overload looks up the pool id for its type and works out position
 * and rotation for its kind of hit; PlaceCustomDecal takes the id from the caller. All of them end
 * in Place, which spawns, scales and sets the fader's times, and answers null when no decal could
 * be placed.
 */
#include "kits/pooler/DecalPlacer.h"

#include "engine/core/Runtime.h"
#include "engine/devices/Application.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "kits/pooler/DecalFader.h"
#include "kits/pooler/PoolManager.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

namespace {
constexpr float NearlyZero = 0.00001f;

engine::Handle<DecalPlacer>& InstanceSlot() {
  static engine::Handle<DecalPlacer> instance;
  return instance;
}

bool Quitting() { return engine::Application::QuitRequested(); }
}  // namespace

DecalPlacer* DecalPlacer::Instance() { return Quitting() ? nullptr : InstanceSlot().Get(); }

void DecalPlacer::OnCreate() {
  // The first placer stays registered, and a second one destroys its whole owner object, not just
  // this component. One already due for destruction doesn't count, so its replacement can register
  // in the same frame.
  if (DecalPlacer* current = InstanceSlot().Get(); current && current != this && !current->DestroyRequested()) {
    engine::Object::Destroy(Owner());
    return;
  }
  InstanceSlot() = engine::HandleOf(*this);
  _poolIdCache->TryAdd(DecalType::BulletHole, _bulletHolePoolID);
  _poolIdCache->TryAdd(DecalType::Blood, _bloodPoolID);
  _poolIdCache->TryAdd(DecalType::Scorch, _scorchPoolID);
  *_cacheBuilt = true;
}

void DecalPlacer::OnDestroy() {
  // A destroyed duplicate must not unregister the placer that is still in use.
  if (InstanceSlot().Get() == this) InstanceSlot().Reset();
}

// Reads the cache filled in OnCreate, not the pool id fields themselves.
const Managers::PoolID* DecalPlacer::PoolIdOf(DecalType type) const {
  // Only a type missing from the cache falls back to bullet holes; an unset entry places nothing.
  if (*_cacheBuilt) {
    if (const auto* entry = _poolIdCache->Find(type)) return entry->get();
  }
  return _bulletHolePoolID.get();
}

engine::Quaternion DecalPlacer::FacingInto(const engine::Vector3& unitNormal) const {
  // A zero normal gives the look rotation of a zero direction: the identity.
  engine::Quaternion rotation = engine::LookRotation(-unitNormal);
  if (_randomRotation) {
    // Multiplied on the right, the turn is about the decal's own forward axis, so it spins on the
    // surface and still faces into it.
    rotation = rotation * engine::Quaternion::AngleAxis(engine::Random::Default().Range(0.0f, 360.0f),
                                                        engine::Vector3::forward());
  }
  return rotation;
}

engine::Object* DecalPlacer::Place(const Managers::PoolID* poolId, const engine::Vector3& position,
                                   const engine::Quaternion& rotation) {
  if (!poolId || Quitting()) return nullptr;
  Managers::PoolManager* manager = Managers::PoolManager::Instance();
  if (!manager) return nullptr;
  engine::Object* decal = manager->Spawn(poolId, position, rotation);
  if (!decal) return nullptr;
  const float s = engine::Random::Default().Range(_scaleRange.x, _scaleRange.y);
  // The scale is set, not multiplied, so it doesn't build up when an instance is reused.
  decal->Transform().SetLocalScale(engine::Vector3(s, s, s));
  // Setting the times after the spawn is early enough: the fader's OnSpawn doesn't read them, its
  // updates do.
  if (auto* fader = decal->GetComponent<DecalFader>()) fader->Setup(_displayTime, _fadeTime);
  return decal;
}

engine::Object* DecalPlacer::PlaceDecal(const engine::RaycastHit& hit, DecalType type) {
  const Managers::PoolID* id = PoolIdOf(type);
  if (!id) return nullptr;
  // The hit's normal is used as it stands, so it has to be of unit length for the offset to be
  // exact.
  return Place(id, hit.point + hit.normal * _surfaceOffset, FacingInto(hit.normal));
}

engine::Object* DecalPlacer::PlaceDecal(const engine::RaycastHit2D& hit, DecalType type) {
  const Managers::PoolID* id = PoolIdOf(type);
  if (!id) return nullptr;
  const engine::Quaternion rotation =
      _randomRotation ? engine::Quaternion::Euler(0.0f, 0.0f, engine::Random::Default().Range(0.0f, 360.0f))
                      : engine::Quaternion::identity();
  // A 2D decal lies in the XY plane, so it is lifted along negative z and not along the hit's
  // normal; the default offset gives z = -0.005.
  return Place(id, engine::Vector3(hit.point.x, hit.point.y, -_surfaceOffset), rotation);
}

engine::Object* DecalPlacer::PlaceDecal(const engine::Vector3& position, const engine::Vector3& normal, DecalType type) {
  const Managers::PoolID* id = PoolIdOf(type);
  if (!id) return nullptr;
  const float length = glm::length(static_cast<const glm::vec3&>(normal));
  // The caller's normal may have any length: (0, 2, 0) becomes (0, 1, 0), which raises the decal
  // by exactly the offset. One too short to divide by becomes zero and leaves the position
  // unchanged.
  const engine::Vector3 n = length < NearlyZero ? engine::Vector3::zero() : normal / length;
  return Place(id, position + n * _surfaceOffset, FacingInto(n));
}

engine::Object* DecalPlacer::PlaceCustomDecal(const Managers::PoolID* poolId, const engine::RaycastHit& hit) {
  if (!poolId) return nullptr;
  return Place(poolId, hit.point + hit.normal * _surfaceOffset, FacingInto(hit.normal));
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
