/*
 * Puts together the shared pieces of the physics scenes and files every scene family in the
 * catalog. TopDownCamera and Screen both work from PixelsPerUnit, so a point computed by Screen
 * lands on the world spot the camera draws there. Box and Ball assemble a touchable body and hand
 * it back switched off, so the caller finishes it and turns it on last. RegisterPhysicsSamples is
 * the entry point that runs the per-family registrations.
 */
#include "samples/input/physics/SceneKit.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "input/gestures/TouchRouter.h"
#include "samples/input/harness/SampleLook.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes {

using engine::Vector3;

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return engine::AudioClip::Create(name, 480, 1, 48000); }

void TopDownCamera(Samples::SampleContext& ctx) {
  engine::Camera& camera = ctx.Camera();
  camera.orthographic = true;
  // Half the view height in world units: 720 pixels give 720 * 0.5 / 60 = 6, so the view spans 12
  // units from bottom to top.
  camera.orthographicSize = static_cast<float>(ctx.Height()) * 0.5f / PixelsPerUnit;
  camera.Transform().SetPositionAndRotation({0.0f, 20.0f, 0.0f}, engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  // Called for its side effect, the result is not needed: routers added later depend on the
  // manager being there.
  ctx.InputManager();
}

// Measured from the fixed centre (640, 360): world (2, -1) gives (760, 300).
engine::Vector2 Screen(float x, float z) { return {640.0f + x * PixelsPerUnit, 360.0f + z * PixelsPerUnit}; }

namespace {
void Drawn(engine::Object& o, const char* mesh, Samples::Role role) { Samples::Paint(o, role, mesh); }
}  // namespace

void StyleLine(engine::LineStyle& style, float width, Samples::Role role) {
  style.startWidth = style.endWidth = width;
  style.startColor = style.endColor = Samples::RoleColor(role);
}

engine::Object& Floor(Samples::SampleContext& ctx, int layer) {
  engine::Object& floor = ctx.WorldObject("Floor", {0.0f, -0.5f, 0.0f});
  floor.SetLayer(layer);  // before the collider joins the world with the object's layer
  // The object sits at y = -0.5 and the collider is 1 high, which puts its top at y = 0.
  floor.AddComponent<engine::BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
  // The drawn floor: its top is the collider's, y = 0.
  Samples::Block("FloorTile", {0.0f, 0.45f, 0.0f}, {40.0f, 0.1f, 40.0f}, Samples::Role::Ground, &floor.Transform());
  Samples::Sun(ctx);
  return floor;
}

engine::Object& Box(const std::string& name, Vector3 position, Vector3 size) {
  engine::Object& o = engine::Object::Create(name);
  o.SetActive(false);
  o.Transform().SetPosition(position);
  o.Transform().SetLocalScale(size);
  // The size lives in the object's scale, so the collider stays a unit cube; passing `size` here
  // as well would apply it twice.
  o.AddComponent<engine::BoxCollider>().SetSize({1.0f, 1.0f, 1.0f});
  o.AddComponent<engine::RigidBody>();
  Drawn(o, "box", Samples::Role::Selectable);
  o.AddComponent<TouchRouter>();
  return o;
}

engine::Object& Ball(const std::string& name, Vector3 position, float radius) {
  engine::Object& o = engine::Object::Create(name);
  o.SetActive(false);
  o.Transform().SetPosition(position);
  // Unlike Box, the transform's scale is left alone and the radius goes to the collider itself.
  o.AddComponent<engine::SphereCollider>().SetRadius(radius);
  o.AddComponent<engine::RigidBody>();
  Drawn(o, "sphere", Samples::Role::Projectile);
  o.AddComponent<TouchRouter>();
  return o;
}

engine::Object& Effect(const std::string& name) {
  engine::Object& o = engine::Object::Create(name);
  auto& fx = o.AddComponent<engine::ParticleSystem>();
  fx.main.playOnAwake = false;
  return o;
}

engine::UiButton& WordButton(Samples::SampleContext& ctx, const std::string& name, const std::string& word, float x, float y) {
  engine::UiRect& r = ctx.Box(name, x, y, 120, 40, nullptr, false);
  Samples::Skin(r.Owner(), Samples::Sprites::Button);
  // The label is a child of the button's box, so (0, 0) is the box's own corner and the word moves
  // with it.
  engine::UiText& label = ctx.Label(name + "Label", 0, 0, 120, 40, word, &r.Transform());
  label.alignment = engine::TextAlignment::Center;
  label.wordWrapping = false;
  return r.Owner().AddComponent<engine::UiButton>();
}

Samples::SampleEntry MakeEntry(std::string name, std::string description,
                               std::function<void(Samples::SampleContext&)> build) {
  return Samples::SampleEntry::Of("physics", std::move(name), std::move(description), std::move(build));
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes

void RegisterPhysicsSamples(Samples::SampleCatalog& catalog) {
  using namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples;
  Scenes::RegisterBuildingScenes(catalog);
  Scenes::RegisterInventoryScenes(catalog);
  Scenes::RegisterThrowingScenes(catalog);
  Scenes::RegisterSlingshotScenes(catalog);
  Scenes::RegisterUiScenes(catalog);
}
