// The pull scenes: the camera looks along +z at the pulled object on the origin (62.35
// pixels a unit there), so a press on the screen centre grabs it.
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/handling/PullSamples.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

constexpr float kPixelsPerUnit = 62.35f;
const Vector2 kCentre(640, 360);

// The pull's band (anchor to finger) and aim line (the predicted flight) for a pull.
void DrawPull(PullInput& pull) {
  pull._rubberBandRenderer = engine::HandleOf(Samples::WorldLine(pull.Owner().Name() + "Band", kYellow, 0.12f));
  pull._trajectoryRenderer = engine::HandleOf(Samples::WorldLine(pull.Owner().Name() + "Aim", Samples::RoleColor(Samples::Role::Accent), 0.06f));
}

PullInput& Pullable(Object& o, float radius) {
  o.AddComponent<engine::SphereCollider>().SetRadius(radius);
  o.AddComponent<engine::RigidBody>().SetUseGravity(false);
  Samples::Shape(o, Samples::Role::Projectile, Vector3::one() * (radius * 2.0f), "sphere");
  PullInput& pull = o.AddComponent<PullInput>();
  DrawPull(pull);
  return pull;
}

// A sling: two posts either side of the spot, the ground below.
void Sling(Samples::SampleContext& ctx, const Vector3& at) {
  Samples::Ground(ctx, 200.0f, at.y - 2.5f);
  for (float side : {-0.9f, 0.9f}) {
    Object& top = ctx.WorldObject(side < 0 ? "SlingLeft" : "SlingRight", at + Vector3(side, 0.3f, 0.6f));
    Samples::Post(top, 2.8f, 0.14f);
  }
}

// Each bird the level spawns gets its own pull; this lends each the scene's band and aim line.
class LendPullLines : public engine::Component {
 public:
  engine::Handle<PullInput> source;

 protected:
  void OnUpdate() override {
    const PullInput* from = source.Get();
    if (!from) return;
    for (PullInput* p : engine::Runtime::Current().FindAll<PullInput>()) {
      if (p->_rubberBandRenderer || p == from) continue;
      p->_rubberBandRenderer = from->_rubberBandRenderer;
      p->_trajectoryRenderer = from->_trajectoryRenderer;
    }
  }
};

void BuildBasicSlingshot(Samples::SampleContext& ctx) {
  Object& stone = ctx.WorldObject("Stone");
  stone.SetActive(false);
  Pullable(stone, 0.5f);
  Sling(ctx, {});
  // Let go, it flies to the edge of the view and rests there.
  KeepInView(stone, {-9, -2, -2}, {9, 4.5f, 4});
  auto& s = stone.AddComponent<BasicSlingshotExample>();
  s._statusText = engine::HandleOf(ctx.Status("Status"));
  s._forceText = engine::HandleOf(ctx.Status("ForceText"));
  s._powerMeter = engine::HandleOf(Samples::FillBar(ctx, "PowerMeter", 40, ctx.NextStatusY() - 4, 400, 20, kYellow));
  s._audioSource = engine::HandleOf(QuietSource(stone));
  s._stretchSound = Samples::SilentClip("stretch");
  s._releaseSound = Samples::SilentClip("release");
  s._launchParticles = engine::HandleOf(Effect(ctx, "LaunchParticles"));
  WatchTexts(ctx, {s._statusText.Get()});
  stone.SetActive(true);
}

void BuildBirds(Samples::SampleContext& ctx) {
  Object& bird = Object::CreateTemplate("Bird");
  bird.AddComponent<engine::SphereCollider>().SetRadius(0.6f);
  bird.AddComponent<engine::RigidBody>().SetUseGravity(false);
  Samples::Shape(bird, Samples::Role::Projectile, {1.2f, 1.2f, 1.2f}, "sphere");
  Object& puff = Object::CreateTemplate("Puff");
  Sling(ctx, {});
  // What the birds are flown at: a tower of blocks with the enemies on it, far to the right.
  Samples::Block("TowerBase", {11, -1.5f, 0}, {3.0f, 2.0f, 1.0f}, Samples::Role::Wall);
  Samples::Block("TowerLeft", {10, 0.5f, 0}, {0.4f, 2.0f, 1.0f}, Samples::Role::Wall);
  Samples::Block("TowerRight", {12, 0.5f, 0}, {0.4f, 2.0f, 1.0f}, Samples::Role::Wall);
  Samples::Block("TowerTop", {11, 1.7f, 0}, {3.0f, 0.4f, 1.0f}, Samples::Role::Wall);
  for (int i = 0; i < 2; ++i) {
    Object& enemy = ctx.WorldObject("Enemy" + std::to_string(i), {10.6f + 0.8f * static_cast<float>(i), i == 0 ? 2.3f : -0.1f, 0});
    enemy.Transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    Samples::Paint(enemy, Samples::Role::Target, "sphere");
  }
  Object& level = ctx.WorldObject("Level");
  level.SetActive(false);
  auto& pull = level.AddComponent<PullInput>();
  pull.SetMaxPullDistance(2.0f);
  DrawPull(pull);
  level.AddComponent<LendPullLines>().source = engine::HandleOf(pull);
  auto& game = level.AddComponent<AngryBirdsClone>();
  game._birdPrefab = bird.GetHandle();
  game._spawnPoint = ctx.WorldObject("SpawnPoint").GetHandle();
  game._explosionEffect = puff.GetHandle();
  game._birdsRemainingText = engine::HandleOf(ctx.Status("BirdsText"));
  WatchTexts(ctx, {game._birdsRemainingText.Get()});
  level.SetActive(true);
}

void BuildPullDebug(Samples::SampleContext& ctx) {
  Object& stone = ctx.WorldObject("Stone");
  PullInput& pull = Pullable(stone, 0.5f);
  pull.SetMaxPullAngle(22.5f);
  // Let go, it flies no further than the view's edge, left of the panel.
  KeepInView(stone, {-8.5f, -4.5f, -2}, {3, 4.5f, 4});
  auto& v = ctx.WorldObject("PullDebug").AddComponent<TrajectoryVisualizer>();
  v._pullInput = engine::HandleOf(pull);
  // The panel down the right side: the text in a box tall enough for its lines, the gauge
  // and the direction's arrow below it.
  Samples::Skin(ctx.Box("DebugPanel", 880, 20, 390, 690, nullptr, false).Owner(), Samples::Sprites::Panel).raycastTarget = false;
  engine::UiText& text = ctx.Label("DebugText", 895, 200, 360, 500);
  text.fontSize = 18.0f;
  v._debugText = engine::HandleOf(text);
  v._forceBar = engine::HandleOf(Samples::FillBar(ctx, "PullGauge", 895, 160, 360, 20));
  engine::UiImage& arrow = ImageBox(ctx, "DirectionIndicator", 1045, 80, 60, 20);
  Samples::Skin(arrow, Samples::Sprites::Pill, Samples::RoleColor(Samples::Role::Accent));
  v._directionIndicator = engine::HandleOf(arrow);
  WatchTexts(ctx, {v._debugText.Get()});
}

void BuildBow(Samples::SampleContext& ctx) {
  Samples::Ground(ctx, 60.0f, -3.5f);
  Object& bow = ctx.WorldObject("BowBody", {0.5f, 0, 0});
  Samples::Shape(bow, Samples::Role::Wall, {0.25f, 1.2f, 0.25f});
  Object& left = ctx.WorldObject("LeftArm", {0.5f, 1.5f, 0});
  Samples::Shape(left, Samples::Role::Wall, {0.18f, 1.4f, 0.18f});
  Object& right = ctx.WorldObject("RightArm", {0.5f, -1.5f, 0});
  Samples::Shape(right, Samples::Role::Wall, {0.18f, 1.4f, 0.18f});
  Samples::Block("ArrowTarget", {9, 0, 2}, {0.4f, 2.5f, 2.5f}, Samples::Role::Target);
  Object& arrow = Object::CreateTemplate("Arrow");
  arrow.AddComponent<engine::RigidBody>().SetUseGravity(false);
  // Long along the bow's right, the way it flies.
  Samples::Shape(arrow, Samples::Role::Projectile, {1.6f, 0.1f, 0.1f});
  Object& holder = ctx.WorldObject("ArrowHolder");
  Object& spawn = ctx.WorldObject("ArrowSpawn", {0.3f, 0, 0});
  Object& nock = ctx.WorldObject("Nock");
  nock.SetActive(false);
  nock.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
  nock.AddComponent<PullInput>();
  auto& b = nock.AddComponent<BowAndArrowSystem>();
  b._bowBody = bow.GetHandle();
  b._leftBowArm = left.GetHandle();
  b._rightBowArm = right.GetHandle();
  b._bowString = engine::HandleOf(Samples::WorldLine("BowString", kWhite, 0.05f));
  b._arrowPrefab = arrow.GetHandle();
  b._arrowSpawnPoint = spawn.GetHandle();
  b._arrowHolder = holder.GetHandle();
  b._trailMaterial = Colored(kWhite);
  b._audioSource = engine::HandleOf(QuietSource(nock));
  b._drawSound = Samples::SilentClip("draw");
  b._releaseSound = Samples::SilentClip("bowRelease");
  nock.SetActive(true);
}

Samples::SampleScript Shot(Vector2 pull, float wait) {
  return Samples::SampleScript().Drag(kCentre, kCentre + pull * kPixelsPerUnit, 0.3f).Wait(wait);
}

}  // namespace

void RegisterPullScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "BasicSlingshot", "Pull the stone back and let go; the meter and the stretch sound follow the pull", BuildBasicSlingshot);
    e.scripts.push_back({"smoke", Shot({-1.0f, -1.0f}, 0.2f), [](Samples::SampleChecks& k) {
                           const auto shown = TextsShown(k.Probes(), "Status");
                           k.That(AnyStartsWith(shown, "Pulling..."), "pulling");
                           k.That(AnyStartsWith(shown, "Launched! Force: "), "launched");
                           k.Equal(k.Probes().SoundCount("release"), 1, "the release sound");
                         }});
    e.seen = {"Stone", "SlingLeftPost", "SlingRightPost", "Status", "PowerMeter"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "AngryBirds", "Three birds per attempt; each flies five seconds, and the level resets after the last", BuildBirds);
    Samples::SampleScript s;
    for (int i = 0; i < 3; ++i) s.Then(Shot({-1.2f, -0.8f}, 1.2f));
    s.Wait(6.0f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& k) {
                           k.Equal(k.Probes().Count("BirdLaunched"), 3, "three launches");
                           k.Equal(k.Probes().Count("BirdRemoved"), 3, "each launched bird removed");
                           k.Equal(k.Probes().Count("LevelReset"), 1, "one reset");
                           const auto shown = TextsShown(k.Probes(), "BirdsText");
                           k.That(AnyStartsWith(shown, "Birds: 0/3"), "the count reached 0 of 3");
                           k.Equal(k.Probes().Text("BirdsText").value_or(""), std::string("Birds: 3/3"), "and is full again");
                         }});
    e.seen = {"Bird", "BirdsText"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "BowAndArrow", "Draw the string back and let go: the arrow flies and a new one is nocked", BuildBow);
    e.scripts.push_back({"smoke", Shot({-2.0f, 0.3f}, 0.7f), [](Samples::SampleChecks& k) {
                           k.Equal(k.Probes().Count("ArrowShot"), 1, "one arrow shot");
                           k.Equal(k.Probes().Count("ArrowNocked"), 2, "nocked at start and again after the shot");
                           k.Equal(k.Probes().SoundCount("bowRelease"), 1, "the release sound");
                         }});
    e.seen = {"BowBody", "LeftArm", "RightArm", "ArrowTarget"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "PullDebug", "The pull component's state, distance, force, direction, mode and angle limit", BuildPullDebug);
    e.scripts.push_back({"smoke", Shot({0, -1.5f}, 0.1f), [](Samples::SampleChecks& k) {
                           const auto shown = TextsShown(k.Probes(), "DebugText");
                           const std::string head = "<b>PULL INPUT DEBUG</b>\n\nStatus: <color=";
                           k.That(AnyStartsWith(shown, head + "yellow>PULLING</color>\n"), "pulling shown");
                           const std::string last = k.Probes().Text("DebugText").value_or("");
                           k.That(last.rfind(head + "white>IDLE</color>\n", 0) == 0, "idle after");
                           const std::string angle = "\nMax Angle: 22.5°";
                           k.That(last.size() > angle.size() && last.compare(last.size() - angle.size(), angle.size(), angle) == 0,
                                  "the angle limit in its shortest form");
                         }});
    e.seen = {"Stone", "DebugPanel", "DebugText"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
