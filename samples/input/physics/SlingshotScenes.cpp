// The slingshot range with its aiming aid, and the throw preview.
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/physics/SceneKit.h"
#include "samples/input/physics/SlingshotSamples.h"
#include "samples/input/physics/TrajectoryVisualizer.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes {

// A crate the birds knock about; it notes every hit and breaks when its health is gone.
class SlingshotTarget : public engine::Component, public IDestructible {
 public:
  // The starting health decides how many hits a crate takes, and TakeDamage lets it fall below
  // zero.
  int _health = 30;
  // Damage is subtracted without a clamp: from 30, hits of 10 and 19 leave 1, and one more point
  // breaks the crate. The note comes before the health test, so the breaking hit is counted under
  // the crate's name as well.
  void TakeDamage(int damage, engine::Vector3 /*impactVelocity*/) override {
    _health -= damage;
    Samples::Note("TargetDamaged", damage, Owner().Name());
    // Further hits can arrive after the destroy request while the crate still exists, so the
    // second test keeps the request from being made twice.
    if (_health <= 0 && !Owner().DestroyRequested()) engine::Object::Destroy(Owner());
  }
};

namespace {

using engine::Object;
using engine::Vector3;

// Makes a named object that carries one styled line and returns the line, which belongs to that
// object; callers keep a handle to it. The line starts disabled, so bands and paths stay hidden
// until something enables them.
engine::LineRenderer& Line(const std::string& name, Samples::Role role = Samples::Role::Wall, float width = 0.08f) {
  Object& o = Object::Create(name);
  auto& line = o.AddComponent<engine::LineRenderer>();
  StyleLine(line.style, width, role);
  line.SetEnabled(false);
  return line;
}

// Builds the range in dependency order: posts and crates first, then the bird, then the indicator,
// which needs handles to the bird's throwable and to the posts. The bird and the indicator are
// switched on at the end, after their fields and listeners are set.
void BuildSlingshot(Samples::SampleContext& ctx) {
  TopDownCamera(ctx);
  Floor(ctx);
  Object& left = ctx.WorldObject("LeftProng", {-4.0f, 1.0f, 0.6f});
  Object& right = ctx.WorldObject("RightProng", {-4.0f, 1.0f, -0.6f});
  // The sling's two posts stand under the prongs the bands hang from.
  Samples::Post(left, 1.0f, 0.22f);
  Samples::Post(right, 1.0f, 0.22f);
  // The sling's frame: the bar the posts stand on, behind the pouch.
  Samples::Block("SlingFrame", {-4.3f, 0.15f, 0.0f}, {0.35f, 0.3f, 1.7f}, Samples::Role::Wall);
  // The crates stand in a row across the flight direction: i = 0, 1, 2 gives z = -1.5, 0 and 1.5
  // at x = 5. The names run from Crate1 to Crate3, and the entry's seen list refers to the first
  // and last of them.
  for (int i = 0; i < 3; ++i) {
    Object& crate = Box("Crate" + std::to_string(i + 1), {5.0f, 0.5f, -1.5f + 1.5f * static_cast<float>(i)}, Vector3::one());
    Samples::SetRole(crate, Samples::Role::Target);
    crate.GetComponent<engine::RigidBody>()->SetMass(2.0f);
    crate.AddComponent<SlingshotTarget>();
    crate.SetActive(true);
  }

  // The hit effect copy ends itself with its effect.
  Object& hitFx = Object::CreateTemplate("HitEffect");
  // Looping must be off for the stop action to be reached; a looping copy would stay in the scene
  // after its hit. Emission lasts 0.3 s and a particle lives 0.3 s, so a copy is done after about
  // 0.6 s at the latest.
  auto& hitParticles = hitFx.AddComponent<engine::ParticleSystem>();
  hitParticles.main.duration = 0.3f;
  hitParticles.main.startLifetime = 0.3f;
  hitParticles.main.looping = false;
  hitParticles.main.stopAction = engine::ParticleStopAction::Destroy;

  Object& bird = Ball("Bird", {-4.0f, 1.0f, 0.0f}, 0.3f);
  // Without this the bird would fall from its rest height of 1 before anyone pulls it.
  bird.GetComponent<engine::RigidBody>()->SetUseGravity(false);
  auto& throwable = bird.AddComponent<PhysicsThrowable>();
  throwable._dragSmoothness = 0.0f;
  // This band belongs to the bird and is separate from the two bands that the indicator gets
  // below.
  auto& slingBand = Line("BirdBand");
  // The trail sits on a child of the bird, so it moves along with it.
  Object& trailObject = Object::Create("BirdTrail", bird.Transform());
  auto& trail = trailObject.AddComponent<engine::TrailRenderer>();
  StyleLine(trail.style, 0.15f, Samples::Role::Projectile);
  Object& flying = Effect("FlyingEffect");
  auto& b = bird.AddComponent<SlingshotBird>();
  // The smoke script depends on this type: it taps once in flight and then expects three birds,
  // which matches the default _splitCount of 3.
  b._birdType = SlingshotBird::BirdType::Split;
  b._slingshotAnchor = ctx.WorldObject("SlingshotAnchor", {-4.0f, 1.0f, 0.0f}).GetHandle();
  b._slingshotBand = engine::HandleOf(slingBand);
  b._trail = engine::HandleOf(trail);
  b._flyingParticle = engine::HandleOf(*flying.GetComponent<engine::ParticleSystem>());
  b._hitEffectPrefab = hitFx.GetHandle();
  b._launchSound = Clip("launch");
  b._hitSound = Clip("birdHit");
  // The smoke checks count these notes by their exact text, so a renamed note must be changed
  // there too.
  b.OnBirdLaunched += [] { Samples::Note("BirdLaunched"); };
  b.OnAbilityActivated += [] { Samples::Note("AbilityActivated"); };
  b.OnBirdHit += [](const engine::Collision&) { Samples::Note("BirdHit"); };

  Object& indicatorObject = ctx.WorldObject("Slingshot", {-4.0f, 1.0f, 0.0f});
  // The object is switched off before its components are added, so they are not running while
  // their handles are still empty.
  indicatorObject.SetActive(false);
  auto& source = indicatorObject.AddComponent<engine::AudioSource>();
  // Switching the object on must not start a sound by itself.
  source.SetPlayOnAwake(false);
  auto& indicator = indicatorObject.AddComponent<SlingshotIndicator>();
  indicator._throwable = engine::HandleOf(throwable);
  indicator._leftAnchor = left.GetHandle();
  indicator._rightAnchor = right.GetHandle();
  indicator._leftBand = engine::HandleOf(Line("LeftBand"));
  indicator._rightBand = engine::HandleOf(Line("RightBand"));
  indicator._trajectoryLine = engine::HandleOf(Line("AimPath", Samples::Role::Accent, 0.05f));
  Object& cross = Object::Create("Crosshair");
  cross.Transform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));  // faces the camera above
  auto& crossSprite = cross.AddComponent<engine::SpriteRenderer>();
  crossSprite.sprite = Samples::AtlasSprite(Samples::Sprites::Ring, 64.0f);
  crossSprite.color = Samples::RoleColor(Samples::Role::Target);
  crossSprite.SetEnabled(false);
  indicator._crosshairSprite = engine::HandleOf(crossSprite);
  indicator._stretchSound = Clip("stretch");
  indicator._releaseSound = Clip("release");
  indicator.OnPullStart += [] { Samples::Note("PullStart"); };
  indicator.OnRelease += [] { Samples::Note("PullRelease"); };
  // Activation comes last, when handles, clips and listeners are in place on both objects.
  bird.SetActive(true);
  indicatorObject.SetActive(true);
}

// Builds a ball that hangs in the air with a preview attached to it. The preview gets templates
// for its dots and landing mark, and a layer mask that picks out the floor.
void BuildTrajectory(Samples::SampleContext& ctx) {
  TopDownCamera(ctx);
  // The same index goes to the floor and into the preview's ground mask; if the two differed, the
  // mask would no longer name the floor's layer.
  constexpr int groundLayer = 8;
  Floor(ctx, groundLayer);
  Object& dot = Object::CreateTemplate("Dot");
  dot.Transform().SetLocalScale({0.15f, 0.15f, 0.15f});
  Samples::Paint(dot, Samples::Role::Accent, "sphere");
  Object& marker = Object::CreateTemplate("LandingMarker");
  // A height of 0.02 against a width of 0.6 flattens the cylinder into a disc that lies on the
  // floor.
  marker.Transform().SetLocalScale({0.6f, 0.02f, 0.6f});
  Samples::Paint(marker, Samples::Role::Target, "cylinder");

  Object& ball = Ball("Ball", {0.0f, 2.0f, 0.0f}, 0.3f);
  // Keeps the ball hanging at height 2 until it is grabbed.
  ball.GetComponent<engine::RigidBody>()->SetUseGravity(false);
  ball.AddComponent<PhysicsThrowable>()._dragSmoothness = 0.0f;
  Object& previewObject = Object::Create("ThrowPreview", ball.Transform());
  auto& line = previewObject.AddComponent<engine::LineRenderer>();
  StyleLine(line.style, 0.06f, Samples::Role::Accent);
  auto& preview = previewObject.AddComponent<TrajectoryVisualizer>();
  preview._lineRenderer = engine::HandleOf(line);
  preview._dotPrefab = dot.GetHandle();
  preview._landingMarkerPrefab = marker.GetHandle();
  preview._groundLayer = engine::Layers::Bit(groundLayer);
  // The note keeps just the x of the landing point; the checks ask only whether such a note
  // exists.
  preview.OnLandingPointFound += [](Vector3 p) { Samples::Note("LandingFound", p.x); };
  ball.SetActive(true);
  // The operation runs after this function has returned, so it holds a handle and reports 0 if the
  // preview is gone by then.
  const engine::Handle<TrajectoryVisualizer> v = engine::HandleOf(preview);
  ctx.AddOperation("CheckHeld", [v] { Samples::Note("HeldDots", v ? v->VisibleDotCount() : 0); });
}

}  // namespace

void RegisterSlingshotScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = MakeEntry("PhysicsSlingshot",
                                       "Fling the bird at the crates; tap during its flight to split it in three", BuildSlingshot);
    Samples::SampleScript s;
    // Presses on the bird at x = -4 and drags it 1.5 units towards the crates in 0.15 s. The six
    // frames after the release put the tap into the flight, and the two seconds after it leave
    // time to reach the crates.
    s.Down(0, Screen(-4.0f, 0.0f)).WaitFrames(2);
    s.MoveAlong(0, Screen(-4.0f, 0.0f), Screen(-2.5f, 0.0f), 0.15f).Up(0).WaitFrames(6);
    s.Tap({1100, 650}, 1).Wait(2.0f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Count("PullStart"), 1, "pulls");
                           c.Equal(c.Probes().Count("PullRelease"), 1, "releases");
                           c.Equal(c.Probes().Count("BirdLaunched"), 1, "launches");
                           c.Equal(c.Probes().Count("AbilityActivated"), 1, "split once");
                           // How many crates are struck depends on the physics, so one hit is
                           // enough, while the input events above must match exactly.
                           c.That(c.Probes().Count("TargetDamaged") >= 1, "a crate was hit");
                           c.Equal(static_cast<int>(c.Context().Runtime().FindAll<SlingshotBird>().size()), 3,
                                   "birds after the split");
                         }});
    e.seen = {"SlingFrame", "Crate1", "Crate3"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("PhysicsTrajectory", "Hold and pull the ball: dots show where it would fly and land",
                                       BuildTrajectory);
    // Pulls the ball 2.5 units and ends without lifting the pointer, so the checks see the ball
    // still held.
    Samples::SampleScript hold;
    hold.Down(0, Screen(0.0f, 0.0f)).WaitFrames(2);
    hold.MoveAlong(0, Screen(0.0f, 0.0f), Screen(-2.5f, 0.0f), 0.3f).Wait(0.2f);
    // The name must match the operation that BuildTrajectory adds.
    hold.Call("CheckHeld");
    // First, so a window run ends on the held ball with its dots and landing mark.
    e.scripts.push_back({"hold", hold, [](Samples::SampleChecks& c) {
                           const auto* held = c.Probes().Last("HeldDots");
                           // The pointer is tested first because there may be no such note.
                           c.That(held && held->value > 0, "dots shown while held");
                           auto* preview = c.Context().Runtime().FindFirst<TrajectoryVisualizer>();
                           c.That(preview && preview->IsActive(), "the preview stays while the ball is held");
                           c.That(c.Probes().Count("LandingFound") > 0, "a landing point was found");
                         }});
    // Copies the hold steps and adds the release. CheckHeld has run before the pointer goes up, so
    // the HeldDots value still describes the held ball.
    Samples::SampleScript s = hold;
    s.Up(0).WaitFrames(2);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           const auto* held = c.Probes().Last("HeldDots");
                           c.That(held && held->value > 0, "dots shown while held");
                           c.That(c.Probes().Count("LandingFound") > 0, "a landing point was found");
                           auto* preview = c.Context().Runtime().FindFirst<TrajectoryVisualizer>();
                           c.That(preview && !preview->IsActive() && preview->VisibleDotCount() == 0,
                                  "the preview ends with the release");
                         }});
    e.seen = {"Ball", "LandingMarker"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes
