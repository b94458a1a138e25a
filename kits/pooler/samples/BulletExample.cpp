/*
 * Builds a pool when the component starts, takes a bullet from it on input and places it at the
 * fire point. A bullet with a SimpleBullet component gets ReturnBullet as its return action, which
 * hands it back to the same pool. Every path fetches the pool through Pool and does nothing when
 * there is none.
 */
#include "kits/pooler/samples/BulletExample.h"

#include "engine/format/Format.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "kits/pooler/samples/SimpleBullet.h"

namespace CoreModules::ObjectPoolerSystem::Samples {

void BulletExample::OnStart() {
  engine::Object* prefab = _bulletPrefab.Get();
  // Without a template the pool stays null for good, so firing and the overlay do nothing.
  if (!prefab) return;
  *_bulletPool = std::make_unique<Runtime::Pools::GameObjectPool>(prefab, &Transform(), _poolSize, 100);
}

void BulletExample::RemapReferences(const engine::CloneMap& map) {
  _bulletPrefab = map.Remap(_bulletPrefab);
  _firePoint = map.Remap(_firePoint);
}

void BulletExample::OnUpdate() {
  // Pressing both in the same frame fires one bullet, not two.
  if (engine::Input::KeyDown(engine::Key::Space) || engine::Input::MouseDown(0)) Fire();
}

engine::Object* BulletExample::Fire() {
  Runtime::Pools::GameObjectPool* pool = Pool();
  if (!pool) return nullptr;
  const engine::Transform* from = _firePoint.Get();
  if (!from) from = &Transform();
  engine::Object* bullet = pool->Spawn(from->position(), from->rotation());
  if (!bullet) return nullptr;
  if (auto* simple = bullet->GetComponent<SimpleBullet>()) {
    // Set again on every shot, since a pooled bullet may be on its first flight or a later one.
    simple->SetReturnAction(engine::Action<engine::Object&>(this, &BulletExample::ReturnBullet));
  }
  return bullet;
}

void BulletExample::ReturnBullet(engine::Object& bullet) {
  if (Runtime::Pools::GameObjectPool* pool = Pool()) pool->Despawn(&bullet);
}

void BulletExample::OnGui() {
  Runtime::Pools::GameObjectPool* pool = Pool();
  if (!pool) return;
  engine::Gui::Label(engine::Rect(10, 10, 300, 20), engine::Format("Active Bullets: {0}", pool->CountActive()));
  engine::Gui::Label(engine::Rect(10, 30, 300, 20), engine::Format("Inactive (Pool): {0}", pool->CountInactive()));
  engine::Gui::Label(engine::Rect(10, 50, 300, 20), "Press SPACE to shoot");
}

void BulletExample::OnDestroy() {
  if (Runtime::Pools::GameObjectPool* pool = Pool()) pool->Clear();
}

}  // namespace CoreModules::ObjectPoolerSystem::Samples
