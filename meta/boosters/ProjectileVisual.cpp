/*
 * Gives a projectile its body in the scene and takes it away again. Build first clears what is
 * there, then tries a pooled instance of the prefab and falls back to a primitive made from a
 * Look. Either way it stores a handle and the _pooled flag, and Destroy reads that flag to choose
 * between handing the object back and destroying it. Place moves whatever the handle still finds.
 */
#include "meta/boosters/ProjectileVisual.h"

#include <memory>

#include "core/GameServices.h"
#include "core/pooling/PoolServiceInterfaces.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace Quorvel::Boosters {

using Core::GameServices;
using Core::Pooling::IPoolService;
using engine::Color;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Looks the mesh up by name first and registers it on first use, so later primitives of the same
// shape share one mesh.
std::shared_ptr<engine::Mesh> MeshFor(ProjectileVisual::Shape shape) {
  const char* name = shape == ProjectileVisual::Shape::Capsule ? "Boosters/Capsule" : "Boosters/Sphere";
  if (auto known = engine::Mesh::Find(name)) return known;
  auto mesh = std::make_shared<engine::Mesh>(shape == ProjectileVisual::Shape::Capsule ? engine::Mesh::Capsule()
                                                                                       : engine::Mesh::Sphere());
  engine::Mesh::Register(name, mesh);
  return mesh;
}

}  // namespace

const ProjectileVisual::Look& ProjectileVisual::RocketLook() {
  // The values follow the field order of Look, so reordering its fields would shift them. The 90
  // degree turn about the right axis lays the longest side, 0.28 on y, along the root's z axis.
  static const Look look{"[Rocket]",
                         Shape::Capsule,
                         Vector3(0.16f, 0.28f, 0.16f),
                         Quaternion::AngleAxis(90.0f, Vector3::right()),
                         Color(1.0f, 0.45f, 0.12f, 1.0f),
                         "Trail",
                         0.4f,
                         0.14f,
                         Color(1.0f, 0.75f, 0.3f, 0.9f),
                         Color(1.0f, 0.4f, 0.1f, 0.0f)};
  return look;
}

const ProjectileVisual::Look& ProjectileVisual::BombLook() {
  static const Look look{"[Bomb]",
                         Shape::Sphere,
                         Vector3(0.34f, 0.34f, 0.34f),
                         Quaternion::identity(),
                         Color(0.16f, 0.16f, 0.18f, 1.0f),
                         "Fuse",
                         0.35f,
                         0.1f,
                         Color(1.0f, 0.85f, 0.35f, 0.9f),
                         Color(1.0f, 0.5f, 0.1f, 0.0f)};
  return look;
}

void ProjectileVisual::Build(engine::Object* prefab, float projectileScale, const Vector3& position,
                             const Quaternion& rotation, const Look& look) {
  // Must run before _visual and _pooled are overwritten, because Destroy needs the old flag to
  // release the old object the right way.
  Destroy();
  IPoolService* pools = nullptr;
  // A missing prefab, a missing service or a failed spawn all fall through to the primitive below.
  if (prefab && GameServices::TryGet(pools)) {
    if (engine::Object* instance = pools->Spawn(prefab, position, rotation, nullptr)) {
      // Scales from the prefab, not from the instance, so reuse does not compound: scale 1 with
      // projectileScale 2 gives 2 on each rental, never 4.
      instance->Transform().SetLocalScale(prefab->Transform().localScale() * projectileScale);
      // A reused instance may still hold trail points from its last flight, which would draw a
      // streak to the new position.
      for (engine::TrailRenderer* trail : instance->GetComponentsInChildren<engine::TrailRenderer>(true)) trail->Clear();
      _visual = instance->GetHandle();
      _pooled = true;
      return;
    }
  }
  engine::Object& root = engine::Object::Create(look.name);
  root.Transform().SetPositionAndRotation(position, rotation);
  // Turn and scale sit on this child, so Place can overwrite the root's rotation without losing
  // them, and the trail is not scaled. projectileScale plays no part in this branch.
  engine::Object& body = engine::Object::Create("Body", root.Transform());
  body.Transform().SetLocalRotation(look.bodyTurn);
  body.Transform().SetLocalScale(look.bodyScale);
  body.AddComponent<engine::MeshFilter>(MeshFor(look.shape));
  auto material = engine::Material::Create("Default/Lit");
  material->SetColor("_Color", look.colour);
  body.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  engine::Object& tail = engine::Object::Create(look.trailName, root.Transform());
  auto& trail = tail.AddComponent<engine::TrailRenderer>();
  trail.time = look.trailTime;
  trail.style.startWidth = look.trailWidth;
  trail.style.endWidth = 0.0f;
  trail.style.numCapVertices = 4;
  trail.style.startColor = look.trailStart;
  trail.style.endColor = look.trailEnd;
  trail.SetSharedMaterial(material);
  _visual = root.GetHandle();
  _pooled = false;
}

void ProjectileVisual::Place(const Vector3& position, const Quaternion& rotation) {
  if (engine::Object* visual = _visual.Get()) visual->Transform().SetPositionAndRotation(position, rotation);
}

void ProjectileVisual::Destroy() {
  engine::Object* visual = _visual.Get();
  // Emptied at once, so a second call, such as the destructor after an explicit Destroy, stops at
  // the null check.
  _visual.Reset();
  if (!visual) return;
  if (_pooled) {
    IPoolService* pools = nullptr;
    if (GameServices::TryGet(pools)) {
      pools->Despawn(visual);
    } else {
      // With no pool service left to take it back, the rented object is destroyed so that it does
      // not stay in the scene.
      engine::Object::Destroy(*visual);
    }
    return;
  }
  // The trail stays in the world long enough to fade out.
  for (engine::TrailRenderer* trail : visual->GetComponentsInChildren<engine::TrailRenderer>(true)) {
    engine::Object& tail = trail->Owner();
    // Detached with its world pose kept, otherwise destroying the root below would take the trail
    // with it.
    tail.Transform().SetParent(nullptr, true);
    trail->emitting = false;
    // Outlives its newest point by 0.1 seconds: a rocket's 0.4 second trail goes after 0.5.
    engine::Object::Destroy(tail, trail->time + 0.1f);
  }
  engine::Object::Destroy(*visual);
}

}  // namespace Quorvel::Boosters
