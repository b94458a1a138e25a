// The push scenes: a camera looks straight down at the pushed objects, so a drag on the
// screen pushes along the ground.
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/handling/PushSamples.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

constexpr float kPixelsPerUnit = 36.0f;  // a 720-pixel screen over 20 units
constexpr int kObstacleLayer = 14;
// Target cells sit on the layer named "Target"; a project without one uses this spare layer.
constexpr int kSpareTargetLayer = 15;

Vector2 Screen(Vector3 world) { return {640 + world.x * kPixelsPerUnit, 360 + world.z * kPixelsPerUnit}; }

// The push's direction and strength, drawn from the pushed object while it is pushed.
PushInput& ShowsPush(PushInput& push) {
  push._pushIndicator = engine::HandleOf(Samples::WorldLine(push.Owner().Name() + "PushIndicator", kWhite, 0.1f));
  return push;
}

void BuildBasicPush(Samples::SampleContext& ctx) {
  TopDownCamera(ctx, 10.0f);
  Object& o = ctx.WorldObject("PushCrate", {0, 0.5f, 0});
  o.SetActive(false);
  o.AddComponent<engine::BoxCollider>();
  auto& body = o.AddComponent<engine::RigidBody>();
  body.SetUseGravity(false);
  KeepInView(o, {-16, 0, -9}, {16, 1, 9});
  Samples::Ground(ctx, 60.0f);
  // Its own lit material, which the sample tints while it pushes.
  auto& renderer = Samples::Paint(o, Samples::Role::Selectable, "box");
  ShowsPush(o.AddComponent<PushInput>());
  auto& s = o.AddComponent<BasicPushExample>();
  s._statusText = engine::HandleOf(ctx.Status("Status"));
  s._forceValueText = engine::HandleOf(ctx.Status("ForceValue"));
  s._forceBar = engine::HandleOf(Samples::FillBar(ctx, "ForceBar", 40, ctx.NextStatusY() - 4, 400, 20));
  s._audioSource = engine::HandleOf(QuietSource(o));
  s._pushStartSound = Samples::SilentClip("pushStart");
  s._pushLoopSound = Samples::SilentClip("pushLoop");
  s._pushReleaseSound = Samples::SilentClip("pushRelease");
  s._pushParticles = engine::HandleOf(Effect(ctx, "PushParticles"));
  s._meshRenderer = engine::Handle<engine::Renderer>(engine::HandleOf(renderer));
  WatchTexts(ctx, {s._statusText.Get()});
  o.SetActive(true);
}

void BuildBowling(Samples::SampleContext& ctx) {
  TopDownCamera(ctx, 10.0f);
  Ground(ctx, 0, 60.0f);
  for (int i = 0; i < 3; ++i) {
    Object& pin = ctx.WorldObject("Pin" + std::to_string(i), {(i - 1) * 0.4f, 0.5f, 8});
    pin.SetTag("Pin");
    pin.AddComponent<engine::BoxCollider>().SetSize({0.2f, 1, 0.2f});
    Samples::Shape(pin, Samples::Role::Target, {0.24f, 0.5f, 0.24f}, "cylinder");
  }
  // The lane: the ball gutters once it leaves its width.
  Samples::Block("Lane", {0, 0.01f, 2}, {2.1f, 0.02f, 18.0f}, Samples::Role::Wall);
  Object& ball = ctx.WorldObject("BowlingBall", {0, 0.5f, -6});
  ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  Samples::Paint(ball, Samples::Role::Projectile, "sphere");
  ball.AddComponent<engine::RigidBody>();
  ShowsPush(ball.AddComponent<PushInput>());
  auto& b = ball.AddComponent<BowlingBall>();
  b._aimLine = engine::HandleOf(Samples::WorldLine("AimLine", Samples::RoleColor(Samples::Role::Accent), 0.12f));
  auto& trail = ball.AddComponent<engine::TrailRenderer>();
  trail.time = 0.6f;
  trail.style.startWidth = 0.6f;
  trail.style.endWidth = 0.0f;
  trail.style.startColor = Samples::RoleColor(Samples::Role::Projectile);
  trail.style.endColor = engine::Color(1, 1, 1, 0);
  b._trail = engine::HandleOf(trail);
  b._releaseEffect = engine::HandleOf(Effect(ctx, "ReleaseEffect"));
  b._gutterEffect = engine::HandleOf(Effect(ctx, "GutterEffect"));
  b._audioSource = engine::HandleOf(QuietSource(ball));
  b._releaseSound = Samples::SilentClip("release");
  b._rollingSound = Samples::SilentClip("rolling");
  b._pinHitSound = Samples::SilentClip("pinHit");
  b._gutterSound = Samples::SilentClip("gutter");
}

void BuildSokoban(Samples::SampleContext& ctx) {
  TopDownCamera(ctx, 10.0f);
  const int targetLayer = engine::Layers::NameToLayer("Target") >= 0 ? engine::Layers::NameToLayer("Target") : kSpareTargetLayer;
  Object& target = ctx.WorldObject("TargetCell", {1, 0.5f, 0});
  target.SetLayer(targetLayer);
  target.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
  Samples::Ground(ctx, 60.0f);
  // The target cell marked, the wall and the crate.
  Samples::Spot("TargetMark", {1, 0.02f, 0}, 0.9f, Samples::Role::Target);
  Object& wall = ctx.WorldObject("Wall", {-2, 0.5f, 0});
  wall.SetLayer(kObstacleLayer);
  wall.AddComponent<engine::BoxCollider>().SetSize({1, 1, 3});
  Samples::Shape(wall, Samples::Role::Wall, {1, 1, 3});
  Object& crate = ctx.WorldObject("Crate", {0.2f, 0.5f, -0.3f});
  crate.AddComponent<engine::BoxCollider>().SetSize({0.9f, 1, 0.9f});
  crate.Transform().SetLocalScale({0.9f, 1, 0.9f});
  // Its own lit material: the sample turns it green on the target cell.
  auto& renderer = Samples::Paint(crate, Samples::Role::Selectable, "box");
  ShowsPush(crate.AddComponent<PushInput>());
  auto& box = crate.AddComponent<SokobanBox>();
  box._obstacleLayer = engine::Layers::Bit(kObstacleLayer);
  box._targetLayers = engine::Layers::Bit(targetLayer);
  box._meshRenderer = engine::Handle<engine::Renderer>(engine::HandleOf(renderer));
  box._snapEffect = engine::HandleOf(Effect(ctx, "SnapEffect"));
  box._audioSource = engine::HandleOf(QuietSource(crate));
  box._pushSound = Samples::SilentClip("push");
  box._snapSound = Samples::SilentClip("snap");
  box._blockedSound = Samples::SilentClip("blocked");
  box._onTargetSound = Samples::SilentClip("onTarget");
}

void BuildPushDebug(Samples::SampleContext& ctx) {
  TopDownCamera(ctx, 10.0f);
  Object& o = ctx.WorldObject("DebugCrate", {0, 0.5f, 0});
  o.AddComponent<engine::BoxCollider>();
  auto& body = o.AddComponent<engine::RigidBody>();
  body.SetUseGravity(false);
  body.SetMass(2.0f);
  // Pushed, it slides no further than the view's edge, left of the panel.
  KeepInView(o, {-16, 0, -9}, {5.5f, 1, 9});
  auto& push = ShowsPush(o.AddComponent<PushInput>());
  Samples::Ground(ctx, 60.0f);
  Samples::Paint(o, Samples::Role::Selectable, "box");
  auto& d = ctx.WorldObject("PushDebugger").AddComponent<PushDebugger>();
  d._pushInput = engine::HandleOf(push);
  // The panel down the right side: its text in a box tall enough for every line, the bar below.
  engine::UiRect& panel = ctx.Box("DebugPanel", 880, 20, 390, 690, nullptr, false);
  Samples::Skin(panel.Owner(), Samples::Sprites::Panel).raycastTarget = false;
  engine::UiText& text = ctx.Label("DebugText", 895, 80, 360, 620);
  text.fontSize = 18.0f;
  d._debugText = engine::HandleOf(text);
  d._forceBar = engine::HandleOf(Samples::FillBar(ctx, "DebugForceBar", 895, 40, 360, 20));
  // The push's direction: an arrow from the screen's centre, turned to the push.
  engine::UiRect& arrow = ctx.Node("DirectionArrow", Samples::Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {}, {120, 20}}, nullptr, false);
  Samples::Skin(arrow.Owner(), Samples::Sprites::Pill, Samples::RoleColor(Samples::Role::Accent)).raycastTarget = false;
  d._directionArrow = engine::HandleOf(arrow);
  WatchTexts(ctx, {d._debugText.Get()});
}

}  // namespace

void RegisterPushScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "BasicPush", "Drag from the crate to push it; the gauge and the sound follow the force", BuildBasicPush);
    e.scripts.push_back({"smoke", Samples::SampleScript().Drag(Screen({}), Screen({4, 0, 0}), 0.4f).Wait(0.2f), [](Samples::SampleChecks& k) {
                           const auto shown = TextsShown(k.Probes(), "Status");
                           k.That(AnyStartsWith(shown, "PUSHING..."), "pushing");
                           k.That(AnyStartsWith(shown, "RELEASED! Force: "), "released");
                           k.Equal(k.Probes().SoundCount("pushRelease"), 1, "the release sound");
                         }});
    e.seen = {"PushCrate", "Status", "ForceBar"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "BowlingLane", "Push the ball down the lane; off the lane it gutters and comes back after two seconds", BuildBowling);
    const Vector3 start(0, 0.5f, -6);
    e.scripts.push_back({"smoke", Samples::SampleScript().Drag(Screen(start), Screen(start + Vector3(8, 0, 8)), 0.3f).Wait(4.0f),
                         [](Samples::SampleChecks& k) {
                           k.Equal(k.Probes().Count("BallReleased"), 1, "released");
                           k.Equal(k.Probes().Count("Gutter"), 1, "guttered");
                           k.Equal(k.Probes().Count("BallReset"), 1, "reset");
                           k.That(Vector3::Distance(*k.Probes().Position("BowlingBall"), Vector3(0, 0.5f, -6)) < 0.05f, "back at its start");
                         }});
    e.seen = {"BowlingBall", "Lane", "Pin0", "Pin1", "Pin2"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "Sokoban", "Drag the crate to push it one cell; on the target cell it turns green", BuildSokoban);
    e.scripts.push_back({"smoke", Samples::SampleScript().Drag(Screen({0, 0, 0}), Screen({3, 0, 0.3f}), 0.3f).Wait(1.0f),
                         [](Samples::SampleChecks& k) {
                           auto* box = k.Context().Runtime().FindFirst<SokobanBox>();
                           k.That(Vector3::Distance(*k.Probes().Position("Crate"), Vector3(1, 0.5f, 0)) < 1e-4f, "one cell along +x");
                           k.That(box->IsOnTarget(), "on the target cell");
                           k.That(OwnMaterialColor(box->_meshRenderer.Get()) == kGreen, "green");
                           k.Equal(k.Probes().SoundCount("onTarget"), 1, "the on-target sound once");
                         }});
    e.seen = {"Crate", "TargetMark", "Wall"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "PushDebug", "The push component's state, force, direction, body and settings", BuildPushDebug);
    e.scripts.push_back({"smoke", Samples::SampleScript().Drag(Screen({}), Screen({0, 0, 4}), 0.4f).Wait(0.1f), [](Samples::SampleChecks& k) {
                           const auto shown = TextsShown(k.Probes(), "DebugText");
                           const std::string head = "<b>=== PUSH DEBUGGER ===</b>\n\nStatus: ";
                           k.That(AnyStartsWith(shown, head + "<color=yellow>PUSHING</color>"), "pushing shown");
                           k.That(k.Probes().Text("DebugText").value_or("").rfind(head + "<color=white>IDLE</color>", 0) == 0, "idle after");
                         }});
    e.seen = {"DebugCrate", "DebugPanel", "DebugText"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
