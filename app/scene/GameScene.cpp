/*
 * Builds the playable scene in code, from collision layers and camera to the gameplay controller
 * that runs on it. Build is the entry point and calls the other steps in order: the layer rules
 * come first, the templates are made before the controller takes their handles, and the
 * controller's object is activated near the end. Visual and Detail create the drawn children, with
 * colours and materials from GameLook. Object templates go through a registry that outlives a
 * single build, so a later build reuses those still alive, and their handles reach the controller
 * inside the object database.
 */
#include "app/scene/GameScene.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/GameLayers.h"
#include "core/ObjectTaxonomy.h"
#include "engine/log/Log.h"
#include "engine/math/Maths.h"
#include "app/scene/GameEffects.h"
#include "app/scene/GameLook.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/NamedAssets.h"
#include "engine/resources/Resources.h"
#include "feel/director/CameraFovImpulse.h"
#include "kits/audio/AudioManager.h"
#include "feel/director/CameraShaker.h"
#include "feel/framing/CameraFramingConfig.h"
#include "feel/floor/TileFloorBackground.h"
#include "feel/framing/CameraRig.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/levels/Blocker.h"
#include "meta/boosters/BoosterHubInstaller.h"
#include "meta/economy/ResourceAnalytics.h"
#include "gameplay/levels/DiscObject.h"
#include "gameplay/levels/JarObject.h"
#include "gameplay/levels/Table.h"
#include "gameplay/levels/TableFoot.h"
#include "gameplay/levels/TntObject.h"
#include "gameplay/levels/WormholeObject.h"

namespace Quorvel::App {

using Core::GameLayers;
using engine::Object;
using engine::Quaternion;
using engine::Vector3;
using Objects::ObjectShape;
using Objects::ObjectTaxonomy;
using Objects::ObjectType;

namespace {

// Templates live across scene loads; one per registered name.
engine::NamedAssets<engine::Handle<Object>>& Templates() {
  static engine::NamedAssets<engine::Handle<Object>> templates;
  return templates;
}

Object& Visual(Object& owner, const std::shared_ptr<engine::Mesh>& mesh, const Vector3& scale, const engine::Color& color,
               const engine::Color& glow = engine::Color(0, 0, 0, 1), const char* name = "Visual") {
  Object& visual = Object::Create(name, owner.Transform());
  // The layer is copied once, so the owner's layer must be set before this call; changing it later
  // leaves the visual on the old one. The scale goes on the child, which keeps the owner's
  // colliders and other children unscaled.
  visual.SetLayer(owner.Layer());
  visual.Transform().SetLocalScale(scale);
  visual.AddComponent<engine::MeshFilter>(mesh);
  visual.AddComponent<engine::MeshRenderer>().SetSharedMaterial(GameLook::Lit(color, glow));
  return visual;
}

Object& Visual(Object& owner, const std::string& mesh, const Vector3& scale, const engine::Color& color,
               const engine::Color& glow = engine::Color(0, 0, 0, 1), const char* name = "Visual") {
  return Visual(owner, engine::Mesh::Find(mesh), scale, color, glow, name);
}

// A detail inside a visual (a lid, a rim, a band): placed in the visual's own units.
Object& Detail(Object& visual, const char* name, const std::string& mesh, const Vector3& position, const Vector3& scale,
               const engine::Color& color) {
  Object& detail = Visual(visual, mesh, scale, color, engine::Color(0, 0, 0, 1), name);
  detail.Transform().SetLocalPosition(position);
  return detail;
}

// A vertical prism of `sides` around y, radius r, from y0 to y1; a cone narrows to `top`.
std::vector<Vector3> Prism(float r, float y0, float y1, float topScale = 1.0f, int sides = 16) {
  std::vector<Vector3> points;
  points.reserve(static_cast<std::size_t>(sides) * 2);
  for (int i = 0; i < sides; ++i) {
    // Corners lie on the circle, so the flat sides run slightly inside it, at r·cos(180°/sides):
    // 0.981r for 16 sides and 0.991r for 24.
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
    points.emplace_back(r * std::cos(a), y0, r * std::sin(a));
    points.emplace_back(r * topScale * std::cos(a), y1, r * topScale * std::sin(a));
  }
  return points;
}

// Adds the gameplay component and fills the fields shared by the breakable types. Call it after
// Visual, since it looks for the drawn body among the children; the typed reference it returns
// lets a caller set more, such as a disc's diameter.
template <class T>
T& AddBreakable(Object& t, ObjectType type, const Util::FloatTriplet& size) {
  T& object = t.AddComponent<T>();
  object.objectType = type;
  object.size = size;
  // The body, not one of its details, is the renderer the object tints and fades.
  if (Object* visual = t.Transform().childCount() > 0 ? &t.Transform().GetChild(0)->Owner() : nullptr) {
    // Child 0 is the body because it is created first and details hang under it, not beside it.
    // The first child must therefore carry a MeshRenderer.
    object.meshRenderer = engine::HandleOf(*visual->GetComponent<engine::MeshRenderer>());
  }
  return object;
}

}  // namespace

std::shared_ptr<Feel::GameplayFeelConfig> GameScene::LoadFeelConfig() {
  auto loaded = std::make_shared<Feel::GameplayFeelConfig>();
  if (engine::Resources::TryLoadConfig(Flow::GameplayController::FeelConfigResource, *loaded)) return loaded;
  return nullptr;
}

void GameScene::ConfigureLayers() {
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  // Balls meet objects only through their own sweep; debris stays out of play.
  world.IgnoreLayerCollision(GameLayers::Ball, GameLayers::ObjectCollider);
  // Debris is cut off from balls, objects and other debris. No pair here names the ground or table
  // layers, so contacts with those are left as they were.
  world.IgnoreLayerCollision(GameLayers::ParticleObject, GameLayers::Ball);
  world.IgnoreLayerCollision(GameLayers::ParticleObject, GameLayers::ObjectCollider);
  world.IgnoreLayerCollision(GameLayers::ParticleObject, GameLayers::ParticleObject);
}

engine::Camera& GameScene::CreateCamera(const std::shared_ptr<const Feel::GameplayFeelConfig>& feelConfig) {
  Object& o = Object::Create("Main Camera");
  // The rig reads its fields and the camera's authored pose when the object becomes active.
  o.SetActive(false);
  o.SetTag("MainCamera");
  o.Transform().SetPosition(Vector3(0.0f, 5.0f, -8.0f));
  o.Transform().SetRotation(Quaternion::Euler(Vector3(14.0f, 0.0f, 0.0f)));
  auto& camera = o.AddComponent<engine::Camera>();
  camera.fieldOfView = 50.0f;
  o.AddComponent<Feel::CameraShaker>().config = feelConfig;
  o.AddComponent<Feel::CameraFovImpulse>().config = feelConfig;
  auto& rig = o.AddComponent<Feel::CameraRig>();
  rig.framingConfig = Feel::CameraFramingConfig::Load();
  o.SetActive(true);
  return camera;
}

void GameScene::CreateAudio() {
  // A manager from an earlier build is kept as it is, so its configuration is not loaded again.
  if (AudioKit::AudioManager::HasInstance()) return;
  // The kit's manager with its configuration (the "AudioConfig" asset over the code
  // defaults) and an empty registry: sounds the game has no clips for play nothing.
  Object& o = Object::Create("[AudioKit] AudioManager");
  o.SetActive(false);
  auto& manager = o.AddComponent<AudioKit::AudioManager>();
  manager._config = std::make_shared<AudioKit::AudioConfig>();
  engine::Resources::TryLoadConfig("AudioConfig", *manager._config);
  manager._registry = std::make_shared<AudioKit::AudioRegistry>();
  o.SetActive(true);
}

Object& GameScene::CreateTileFloor() {
  // The reactive floor lies on the ground; in the window the floor shader draws its tiles,
  // flash and ripples (the floor gives its renderer that material when the shader exists).
  Object& o = Object::Create("TileFloor");
  // The 0.001 lifts the sprite off the ground box, whose top is exactly at GroundTop; on the same
  // plane the two would flicker through each other.
  o.Transform().SetPosition(Vector3(0.0f, GroundTop + 0.001f, 10.0f));
  o.Transform().SetRotation(Quaternion::Euler(Vector3(90.0f, 0.0f, 0.0f)));
  auto& sprite = o.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = std::make_shared<engine::Sprite>(std::make_shared<engine::Texture2D>(4, 4), engine::Rect(0, 0, 4, 4),
                                                   engine::Vector2(0.5f, 0.5f), 4.0f);
  sprite.drawMode = engine::SpriteDrawMode::Tiled;
  sprite.size = engine::Vector2(80.0f, 80.0f);
  sprite.color = GameLook::Floor;
  o.AddComponent<Feel::Background::TileFloorBackground>().config = Feel::Background::TileFloorConfig::Load();
  return o;
}

Object& GameScene::CreateGround() {
  Object& o = Object::Create("Ground");
  o.SetLayer(GameLayers::Ground);
  o.SetTag(GameLayers::Tags::Ground);
  o.Transform().SetPosition(Vector3(0.0f, GroundTop - 0.5f, 10.0f));
  o.AddComponent<engine::BoxCollider>().SetSize(Vector3(80.0f, 1.0f, 80.0f));
  // It lies under everything: a shadow it cast would fall on nothing but cover the whole map.
  Visual(o, "box", Vector3(80.0f, 1.0f, 80.0f), GameLook::Floor).GetComponent<engine::MeshRenderer>()->shadowCasting =
      engine::ShadowCasting::Off;
  return o;
}

engine::Light& GameScene::CreateSun() {
  Object& o = Object::Create("Sun");
  o.Transform().SetRotation(Quaternion::Euler(GameLook::SunEuler()));
  auto& light = o.AddComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.color = GameLook::SunColor;
  light.intensity = GameLook::SunIntensity;
  light.castsShadows = true;
  return light;
}

Object& GameScene::CreateBallTemplate(const Gameplay::BallConfig& config) {
  Object& t = Object::CreateTemplate("Ball");
  t.SetLayer(GameLayers::Ball);
  auto& body = t.AddComponent<engine::RigidBody>();
  auto& sphere = t.AddComponent<engine::SphereCollider>();
  sphere.SetRadius(0.26f);
  // Works together with the layer rule in ConfigureLayers: physics contacts between this sphere
  // and the layers in ObjectMask are off, and hits on objects are left to the ball's own sweep.
  sphere.SetExcludeLayers(static_cast<std::uint32_t>(GameLayers::ObjectMask));
  // The mesh has a radius of 0.5, so a scale of 2 × 0.26 = 0.52 draws the ball as large as its
  // collider. The two 0.26 values must change together.
  Object& visual = Visual(t, "sphere", Vector3(1.0f, 1.0f, 1.0f) * (2.0f * 0.26f), GameLook::Ball, GameLook::BallGlow);
  auto& ball = t.AddComponent<Gameplay::Ball>();
  ball.rb = engine::HandleOf(body);
  ball.ballCollider = engine::HandleOf(static_cast<engine::Collider&>(sphere));
  ball.ballRenderer = engine::HandleOf(*visual.GetComponent<engine::MeshRenderer>());
  (void)config;
  return t;
}

Gameplay::Cannon& GameScene::CreateCannon(Object& ballTemplate, std::shared_ptr<Gameplay::BallConfig> ballConfig,
                                          std::shared_ptr<Gameplay::CannonConfig> cannonConfig) {
  Object& o = Object::Create("Cannon");
  // This height is tied to the Stand below. In body units the stand runs from -3.5 to -0.9; the
  // body's y scale of 0.3 makes that -1.05 to -0.27, so its lower end is at world y -0.05. A
  // higher cannon needs a longer stand.
  o.Transform().SetPosition(Vector3(0.0f, 1.0f, -1.0f));
  // A round turret on a base ring; the barrel is a tube with a bright muzzle ring.
  Object& body = Visual(o, "cylinder", Vector3(0.9f, 0.3f, 0.9f), GameLook::CannonBody);
  // The stand carries the turret down to the ground.
  Detail(body, "Stand", "cylinder", Vector3(0.0f, -2.2f, 0.0f), Vector3(0.7f, 1.3f, 0.7f), GameLook::CannonBarrel);
  Detail(body, "Ring", "cylinder", Vector3(0.0f, -0.85f, 0.0f), Vector3(1.12f, 0.2f, 1.12f), GameLook::CannonTrim);
  Object& pivot = Object::Create("Barrel", o.Transform());
  pivot.Transform().SetLocalPosition(Vector3(0.0f, 0.4f, 0.0f));
  Visual(pivot, "sphere", Vector3(0.5f, 0.5f, 0.5f), GameLook::CannonBody, engine::Color(0, 0, 0, 1), "Hub");
  Object& tube = Visual(pivot, "cylinder", Vector3(0.32f, 0.55f, 0.32f), GameLook::CannonBarrel);
  tube.Transform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.55f));
  // The cylinder stands along y; this turn lays it along the pivot's z. Its half length is 0.55
  // and its centre is at 0.55, so it reaches from the pivot to z 1.1, where the spawn point sits.
  tube.Transform().SetLocalRotation(Quaternion::Euler(Vector3(90.0f, 0.0f, 0.0f)));
  Detail(tube, "Muzzle", "cylinder", Vector3(0.0f, 0.92f, 0.0f), Vector3(1.2f, 0.1f, 1.2f), GameLook::CannonTrim);
  // The spawn point hangs on the pivot, not on the tube, so it does not inherit the tube's uneven
  // scale or its 90 degree turn.
  Object& muzzle = Object::Create("Muzzle", pivot.Transform());
  muzzle.Transform().SetLocalPosition(Vector3(0.0f, 0.0f, 1.1f));
  auto& cannon = o.AddComponent<Gameplay::Cannon>();
  cannon.ballPrefab = ballTemplate.GetHandle();
  cannon.rootTransform = engine::Handle<engine::Transform>(&pivot.Transform(), pivot.GetHandle().Ref());
  cannon.spawnTransform = engine::Handle<engine::Transform>(&muzzle.Transform(), muzzle.GetHandle().Ref());
  cannon.ballConfig = std::move(ballConfig);
  cannon.cannonConfig = std::move(cannonConfig);
  return cannon;
}

Object& GameScene::CreateTableTemplate() {
  Object& t = Object::CreateTemplate("Table");
  t.SetLayer(GameLayers::Table);
  auto& body = t.AddComponent<engine::RigidBody>();
  body.SetKinematic(true);
  auto& collider = t.AddComponent<engine::BoxCollider>();
  auto& table = t.AddComponent<Gameplay::Table>();
  table.rb = engine::HandleOf(body);
  table.boxCollider = engine::HandleOf(collider);
  // Nine slices of a slab hanging below the surface (y = 0); the front ones carry an apron.
  for (int i = 0; i < 9; ++i) {
    Object& part = Object::Create("Top" + std::to_string(i), t.Transform());
    part.SetLayer(GameLayers::Table);
    part.Transform().SetLocalScale(Vector3(1.0f, TableThickness, 1.0f));
    part.AddComponent<engine::MeshFilter>(GameLook::Slab());
    part.AddComponent<engine::MeshRenderer>().SetSharedMaterial(GameLook::Lit(GameLook::TableTop));
    if (i == 1 || i == 5 || i == 6) {
      // In slab units the apron spans y -1.02 to 0.02 and z -0.52 to -0.48, so it stands out a
      // little from the slab's faces instead of sharing a plane with them.
      Detail(part, "Apron", "box", Vector3(0.0f, -0.5f, -0.5f), Vector3(1.0f, 1.04f, 0.04f), GameLook::TableRim);
    }
    // The order of this list is the slice index, and 1, 5 and 6 are the front ones, so whatever
    // lays the slices out depends on it.
    table.partTransforms.push_back(part.GetHandle());
  }
  CreateTableFoot(table);
  return t;
}

void GameScene::CreateTableFoot(Gameplay::Table& table) {
  // The foot hangs from the top's underside. The table stretches the pole to the ground
  // (its unit length runs from the top marker to the foot marker); a table that travels
  // up and down keeps its foot on the ground and fills the gap with the column.
  Object& foot = Object::Create("Foot", table.Transform());
  foot.SetLayer(GameLayers::Table);
  foot.Transform().SetLocalPosition(Vector3(0.0f, -TableThickness, 0.0f));
  Object& topMarker = Object::Create("TopMarker", foot.Transform());
  Object& footMarker = Object::Create("FootMarker", foot.Transform());
  footMarker.Transform().SetLocalPosition(Vector3(0.0f, -1.0f, 0.0f));
  Object& pole = Object::Create("Pole", foot.Transform());
  // The cylinder mesh is 2 high, so a y scale of 0.5 makes the shaft 1 long. Centred at -0.5 it
  // hangs from 0 to -1, the distance between the markers, so scaling the pole by 3 in y makes it
  // reach 3 units down.
  Object& shaft = Visual(pole, "cylinder", Vector3(0.34f, 0.5f, 0.34f), GameLook::TableLeg, engine::Color(0, 0, 0, 1), "Shaft");
  shaft.Transform().SetLocalPosition(Vector3(0.0f, -0.5f, 0.0f));
  Object& base = Visual(pole, "box", Vector3(1.8f, 0.04f, 1.1f), GameLook::TableLeg, engine::Color(0, 0, 0, 1), "Base");
  // Spans -1.0 to -0.96, level with the shaft's end. As a child of the pole it thickens when the
  // pole stretches: 0.04 becomes 0.12 at a scale of 3.
  base.Transform().SetLocalPosition(Vector3(0.0f, -0.98f, 0.0f));
  Object& column = Object::Create("Column", foot.Transform());
  Object& sleeve = Visual(column, "cylinder", Vector3(0.26f, 0.5f, 0.26f), GameLook::TableRim, engine::Color(0, 0, 0, 1), "Sleeve");
  // Opposite to the shaft, the sleeve rises from 0 to 1, so scaling the column in y grows it
  // upwards. It is narrower than the shaft, 0.26 against 0.34, and stays hidden where they
  // overlap.
  sleeve.Transform().SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
  auto& rig = foot.AddComponent<Gameplay::TableFoot>();
  rig.column = column.GetHandle();
  table.tableBottomNormal = foot.GetHandle();
  table.tableTopBottomMarker = topMarker.GetHandle();
  table.tableBottomNormalMarker = footMarker.GetHandle();
  table.poleNormalTransform = pole.GetHandle();
}

Object& GameScene::CreateBlockerTemplate() {
  Object& t = Object::CreateTemplate("Blocker");
  t.SetLayer(GameLayers::Obstacle);
  Object& spinner = Object::Create("Spinner", t.Transform());
  spinner.SetLayer(GameLayers::Obstacle);
  // The collider sits on the spinner, not the root, so it turns with the drawn box. Its size and
  // the visual's scale are the same three numbers and must stay equal.
  auto& part = spinner.AddComponent<engine::BoxCollider>();
  part.SetSize(Vector3(1.0f, 0.6f, 0.2f));
  Visual(spinner, "box", Vector3(1.0f, 0.6f, 0.2f), GameLook::Blocker);
  auto& blocker = t.AddComponent<Gameplay::Blocker>();
  blocker.rotatingPart = spinner.GetHandle();
  blocker.partCollider = engine::HandleOf(part);
  return t;
}

std::string GameScene::MeshNameFor(ObjectType type) {
  switch (ObjectTaxonomy::GetShape(type)) {
    case ObjectShape::Cylinder:
    case ObjectShape::Disc:  // as tall as its collider; rings mark the stacked discs
      return "cylinder";
    case ObjectShape::Cone:
      // Calling Frustum() for its name also registers the mesh, which the lookup by name in Visual
      // relies on. With a written-out name that lookup could come before the mesh exists.
      return GameLook::Frustum()->name;
    case ObjectShape::Square:
      break;
  }
  return "box";
}

// The first matching branch wins: family is tested before type and shape, so a disc in the JamJar
// family would get a lid and no seams. A Can cone matches nothing and stays plain. Positions
// depend on the mesh: box bodies run from -0.5 to 0.5 in y, cylinders from -1 to 1.
void GameScene::AddTypeDetails(Object& visual, ObjectType type) {
  const ObjectShape shape = ObjectTaxonomy::GetShape(type);
  const Objects::ObjectFamily family = ObjectTaxonomy::GetFamily(type);
  if (family == Objects::ObjectFamily::JamJar) {
    // A jar: a cream lid.
    if (shape == ObjectShape::Square) {
      Detail(visual, "Lid", "box", Vector3(0.0f, 0.5f, 0.0f), Vector3(0.84f, 0.12f, 0.84f), GameLook::JarLid);
    } else {
      Detail(visual, "Lid", "cylinder", Vector3(0.0f, 0.9f, 0.0f), Vector3(1.06f, 0.14f, 1.06f), GameLook::JarLid);
    }
  } else if (family == Objects::ObjectFamily::Can && shape == ObjectShape::Cylinder) {
    // A can: bright rims at both ends.
    for (float y : {0.94f, -0.94f}) {
      // 0.94 + 0.07 = 1.01: the rim passes the body's end by 0.01, so the two end faces don't
      // share a plane.
      Detail(visual, "Rim", "cylinder", Vector3(0.0f, y, 0.0f), Vector3(1.04f, 0.07f, 1.04f), GameLook::CanRim);
    }
  } else if (family == Objects::ObjectFamily::Can && shape == ObjectShape::Square) {
    Detail(visual, "Rim", "box", Vector3(0.0f, 0.47f, 0.0f), Vector3(1.04f, 0.07f, 1.04f), GameLook::CanRim);
  } else if (type == ObjectType::Tnt) {
    // TNT: a dark band near the top and a fuse.
    Detail(visual, "Band", "box", Vector3(0.0f, 0.3f, 0.0f), Vector3(1.03f, 0.12f, 1.03f), GameLook::Band);
    Detail(visual, "Fuse", "cylinder", Vector3(0.0f, 0.6f, 0.0f), Vector3(0.08f, 0.1f, 0.08f), GameLook::Band);
  } else if (shape == ObjectShape::Disc) {
    for (float y : {-0.33f, 0.33f}) {
      Detail(visual, "Seam", "cylinder", Vector3(0.0f, y, 0.0f), Vector3(1.03f, 0.04f, 1.03f), GameLook::Band);
    }
  } else if (type == ObjectType::Wormhole) {
    // The sphere has a radius of 0.3 and its centre at z -0.3, so it reaches -0.6 and shows
    // through the front of the body, which ends at -0.5.
    Detail(visual, "Core", "sphere", Vector3(0.0f, 0.0f, -0.3f), Vector3(0.6f, 0.6f, 0.6f), engine::Color(0.8f, 0.5f, 1.0f));
  }
}

Object& GameScene::CreateObjectTemplate(ObjectType type, const Util::FloatTriplet& size, const std::string& name) {
  Object& t = Object::CreateTemplate(name);
  t.SetLayer(GameLayers::ObjectCollider);
  const Vector3 s = size.ToVector3();
  const ObjectShape shape = ObjectTaxonomy::GetShape(type);
  // Round shapes use the shorter side of the footprint: a size of 0.6 by 1.0 by 0.4 gives a radius
  // of 0.2, so the body stays inside the given size.
  const float radius = 0.5f * std::min(s.x, s.z);
  switch (shape) {
    case ObjectShape::Square:
      t.AddComponent<engine::BoxCollider>().SetSize(s);
      break;
    case ObjectShape::Cylinder:
      t.AddComponent<engine::ConvexHullCollider>().SetPoints(Prism(radius, -0.5f * s.y, 0.5f * s.y));
      break;
    case ObjectShape::Cone:
      // The 0.6 has to match Top in GameLook::Frustum, or the collider and the drawn cone taper
      // differently.
      t.AddComponent<engine::ConvexHullCollider>().SetPoints(Prism(radius, -0.5f * s.y, 0.5f * s.y, 0.6f));
      break;
    case ObjectShape::Disc:
      t.AddComponent<engine::ConvexHullCollider>().SetPoints(Prism(radius, -0.5f * s.y, 0.5f * s.y, 1.0f, 24));
      break;
  }
  // The box mesh is 1 high but the round ones are 2, hence the half height. A round type of size
  // 0.6 by 1.0 by 0.4 is drawn at (0.4, 0.5, 0.4).
  const Vector3 drawn = shape == ObjectShape::Square ? s : Vector3(2.0f * radius, 0.5f * s.y, 2.0f * radius);
  Object& visual = Visual(t, MeshNameFor(type), drawn, GameLook::ColorFor(type), GameLook::GlowFor(type));
  AddTypeDetails(visual, type);
  t.AddComponent<engine::RigidBody>();
  // One gameplay component per template, and the order decides: an explosive type becomes a
  // TntObject whatever its shape, and the disc shape is tested before the JamJar family. What
  // matches nothing is a BaseObject.
  if (ObjectTaxonomy::IsExplosive(type)) {
    AddBreakable<Objects::TntObject>(t, type, size);
  } else if (type == ObjectType::Wormhole) {
    AddBreakable<Objects::WormholeObject>(t, type, size);
  } else if (shape == ObjectShape::Disc) {
    AddBreakable<Objects::DiscObject>(t, type, size).diameter = 2.0f * radius;
  } else if (ObjectTaxonomy::GetFamily(type) == Objects::ObjectFamily::JamJar) {
    AddBreakable<Objects::JarObject>(t, type, size);
  } else {
    AddBreakable<Objects::BaseObject>(t, type, size);
  }
  return t;
}

Object* GameScene::FindOrCreateTemplate(const Objects::ObjectDatabase::Entry& entry) {
  const std::string& name = entry.prefabName;
  if (name.empty()) return nullptr;
  // A live template is returned as it was first made: a second entry with the same name but
  // another type or size gets the first one's. A dead handle falls through, and the template is
  // built again.
  if (engine::Handle<Object>* known = Templates().Find(name); known && known->IsAlive()) return known->Get();
  Object& made = CreateObjectTemplate(entry.type, entry.size, name);
  Templates().Register(name, made.GetHandle());
  return &made;
}

GameSceneParts GameScene::Build(const GameSceneSettings& settings) {
  GameSceneParts parts;
  ConfigureLayers();
  CreateAudio();
  std::shared_ptr<Feel::GameplayFeelConfig> feelConfig = settings.feelConfig ? settings.feelConfig : LoadFeelConfig();
  engine::Camera& camera = CreateCamera(feelConfig);
  parts.camera = engine::HandleOf(camera);
  parts.ground = CreateGround().GetHandle();
  parts.floor = engine::HandleOf(*CreateTileFloor().GetComponent<Feel::Background::TileFloorBackground>());
  parts.sun = engine::HandleOf(CreateSun());

  std::shared_ptr<Gameplay::BallConfig> ballConfig = settings.ballConfig ? settings.ballConfig : Gameplay::BallConfig::Load();
  std::shared_ptr<Gameplay::CannonConfig> cannonConfig =
      settings.cannonConfig ? settings.cannonConfig : Gameplay::CannonConfig::Load();
  Object& ballTemplate = CreateBallTemplate(*ballConfig);
  Gameplay::Cannon& cannon = CreateCannon(ballTemplate, ballConfig, cannonConfig);
  cannon.mainCamera = parts.camera;
  parts.cannon = engine::HandleOf(cannon);

  Object& planeObject = Object::Create("BoundingPlane");
  parts.plane = engine::HandleOf(planeObject.AddComponent<Gameplay::BoundingPlane>());

  // Object templates by the database's names.
  std::shared_ptr<Objects::ObjectDatabase> database = settings.objectDatabase;
  if (!database) {
    // The callback gives null for every prefab name, because the loop below makes the templates
    // and fills the handles in.
    database = Objects::ObjectDatabase::Load([](std::string_view) -> Object* { return nullptr; });
    if (!database) engine::Log::Warning("[Gameplay] No ObjectDatabase asset; objects cannot be built.");
  }
  if (database) {
    // Works on a copy and writes it back with SetItems. A database given in the settings is
    // shared, so its owner sees the new prefab handles too.
    std::vector<Objects::ObjectDatabase::Entry> items = database->Items();
    for (auto& entry : items) {
      if (Object* t = FindOrCreateTemplate(entry)) entry.prefab = t->GetHandle();
    }
    database->SetItems(std::move(items));
  }
  std::shared_ptr<Objects::ObjectProfileDatabase> profiles = settings.profileDatabase;
  if (!profiles) profiles = Objects::ObjectProfileDatabase::Load();

  Object& stages = Object::Create("Stages");
  Object& pools = Object::Create("[Pools]");
  Object& host = Object::Create("Gameplay");
  host.SetActive(false);  // the controller's creation call runs once its references are set
  auto& controller = host.AddComponent<Flow::GameplayController>();
  controller.mainCamera = parts.camera;
  controller.cannon = parts.cannon;
  controller.stagesRoot = stages.GetHandle();
  controller.poolRoot = pools.GetHandle();
  controller.boundingPlane = parts.plane;
  controller.tablePrefab = CreateTableTemplate().GetHandle();
  controller.blockerPrefab = CreateBlockerTemplate().GetHandle();
  controller.objectDatabase = database;
  controller.profileDatabase = profiles;
  controller.config = settings.config ? settings.config : std::make_shared<Flow::GameplayConfig>(Flow::GameplayConfig::Load());
  controller.useSavedProgress = settings.useSavedProgress;
  controller.startLevelIndex = settings.startLevelIndex;
  controller.feelConfig = feelConfig;
  controller.services = settings.services;
  // Services given in the settings win; a default is added only where the slot is empty. Both
  // defaults must come after the assignment above, which would overwrite them.
  if (!controller.services.fx) controller.services.fx = GameEffects::ServiceBuilder();
  // The booster hub over the "BoosterConfig" asset and the stored inventory.
  if (!controller.services.boosters) {
    Boosters::BoosterHubSettings hub;
    hub.earnBoosterReport = [](Boosters::BoosterId id, int amount, const std::string& reason, int balance) {
      Meta::ResourceAnalytics::EarnBooster(id, amount, reason, balance);
    };
    Boosters::InstallBoosterHub(controller.services, std::move(hub));
  }
  // A reference or service set below this line would come too late for the controller's creation
  // call.
  host.SetActive(true);
  parts.controller = engine::HandleOf(controller);
  return parts;
}

}  // namespace Quorvel::App
