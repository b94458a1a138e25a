// The tap scenes: every touch on the screen feeds the scene's tap component.
#include <string>

#include "engine/core/Transform.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/handling/TapSamples.h"
#include "engine/core/Time.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

void BuildWalker(Samples::SampleContext& ctx) {
  TopDownCamera(ctx, 10.0f);
  Ground(ctx, 0);
  FedObject(ctx, "TapArea").AddComponent<TapInput>();
  engine::ParticleSystem& click = Effect(ctx, "ClickEffect");
  engine::ParticleSystem& dash = Effect(ctx, "DashEffect");
  Object& walker = ctx.WorldObject("Walker", {0, 0.5f, 0});
  Samples::Shape(walker, Samples::Role::Player, {1.2f, 0.6f, 1.2f}, "capsule");
  auto& w = walker.AddComponent<TapMovementController>();
  w._clickEffect = engine::HandleOf(click);
  w._dashEffect = engine::HandleOf(dash);
}

// A bullet flies along its forward and is gone after two seconds.
class BulletFlight : public engine::Component {
 protected:
  void OnUpdate() override {
    Transform().SetPosition(Transform().position() + Transform().forward() * (12.0f * engine::Time::DeltaTime()));
    _age += engine::Time::DeltaTime();
    if (_age > 2.0f) engine::Object::Destroy(Owner());
  }

 private:
  float _age = 0.0f;
};

void BuildGun(Samples::SampleContext& ctx) {
  Samples::Ground(ctx, 30.0f, -1.0f);
  FedObject(ctx, "TapArea").AddComponent<TapInput>();
  Object& bullet = Object::CreateTemplate("Bullet");
  bullet.Transform().SetLocalScale({0.3f, 0.3f, 0.3f});
  Samples::Paint(bullet, Samples::Role::Projectile, "sphere");
  bullet.AddComponent<BulletFlight>();
  // The gun on the left fires to the right, across the screen, at a target.
  Object& gunObject = ctx.WorldObject("Gun", {-5, 0, 0});
  Samples::Shape(gunObject, Samples::Role::Player, {1.6f, 0.5f, 0.5f});
  Samples::Block("GunTarget", {6, 0, 0}, {0.4f, 2.0f, 2.0f}, Samples::Role::Target);
  Object& point = ctx.WorldObject("FirePoint", {-4, 0, 0});
  point.Transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  auto& gun = gunObject.AddComponent<TapShootingMechanic>();
  gun._bulletPrefab = bullet.GetHandle();
  gun._firePoint = point.GetHandle();
}

void BuildLikes(Samples::SampleContext& ctx) {
  FedObject(ctx, "TapArea").AddComponent<TapInput>();
  Samples::Skin(ImageBox(ctx, "Photo", 340, 100, 600, 520), Samples::Sprites::Frame, Samples::RoleColor(Samples::Role::Selectable));
  auto& like = ctx.WorldObject("Likes").AddComponent<TapSocialInteraction>();
  engine::UiImage& heart = ImageBox(ctx, "Heart", 600, 320, 80, 80);
  Samples::Skin(heart, Samples::HeartSprite, Samples::RoleColor(Samples::Role::Target));
  like._heartIcon = engine::HandleOf(heart);
  like._likeCounterText = engine::HandleOf(ctx.Status("LikeCounter"));
}

Samples::SampleScript DoubleTap(Vector2 at) { return Samples::SampleScript().Tap(at).WaitFrames(3).Tap(at); }
Samples::SampleScript TripleTap(Vector2 at) { return DoubleTap(at).WaitFrames(3).Tap(at); }

}  // namespace

void RegisterTapScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "TapMovement", "Tap the ground to walk there; double-tap to dash three units", BuildWalker);
    const Vector2 east(640 + 3 * 36, 360);
    e.scripts.push_back({"smoke", Samples::SampleScript().Tap(east).Wait(1.2f).Then(DoubleTap(east + Vector2(0, 144))).Wait(0.2f),
                         [](Samples::SampleChecks& k) {
                           const Vector3 p = *k.Probes().Position("Walker");
                           k.Near(p.x, 3.0f, 0.11f, "walked east to the first tap");
                           k.That(p.z > 2.9f && p.z < 3.0f, "dashed almost three units north");
                           k.Near(p.y, 0.5f, 1e-5f, "at its own height");
                         }});
    e.seen = {"Walker"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "TapShooting", "Tap to fire; triple-tap to reload", BuildGun);
    const Vector2 c(640, 360);
    Samples::SampleScript s;
    for (int i = 0; i < 3; ++i) s.Tap(c).Wait(0.4f);
    s.Then(TripleTap(c)).Wait(1.6f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& k) {
                           k.Equal(k.Probes().Count("Shot"), 3, "three single taps fired");
                           k.Equal(k.Probes().Count("Reloaded"), 1, "the triple tap reloaded");
                           k.Equal(k.Context().Runtime().FindFirst<TapShootingMechanic>()->CurrentAmmo(), 10, "a full magazine");
                         }});
    e.seen = {"Gun", "GunTarget"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "TapSocial", "Double-tap the photo to like it; a heart pops where you tapped", BuildLikes);
    e.scripts.push_back({"smoke", DoubleTap({500, 300}).Wait(0.6f).Then(DoubleTap({700, 400})).Wait(0.1f),
                         [](Samples::SampleChecks& k) {
                           k.Equal(k.Probes().Text("LikeCounter").value_or(""), std::string("2 Likes"), "two likes");
                           k.Equal(k.Probes().Count("HeartShown"), 2, "a heart per like");
                         }});
    e.seen = {"Photo", "LikeCounter"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
