// The line scenes: each puts a recogniser and one sample on an object of their own, with the
// scene elements the sample draws on (texts, renderers, an animator, templates, anchors).
#include "samples/input/lines/LinesSamples.h"

#include <memory>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "samples/input/harness/SampleContext.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/harness/SampleScript.h"
#include "samples/input/lines/LineSamples.h"

namespace CoreModules::InputManager::Examples::LineGesture {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;
using Samples::SampleChecks;
using Samples::SampleContext;
using Samples::SampleScript;

// A lit box of the role, `size` in the object's units, drawn by a child of `o`: the
// samples scale the object itself.
Object& Look(Object& o, const Vector3& size, Samples::Role role) {
  Object& look = Object::Create(o.Name() + "Look", o.Transform());
  look.Transform().SetLocalScale(size);
  Samples::Paint(look, role);
  return o;
}

// The layer the bridge scene's anchors stand on.
constexpr int kAnchorLayer = 8;

// The recogniser and the sample on an object of their own (inactive while the caller wires
// the sample, so it finds its fields set when it is created; the caller activates it).
template <class T>
T& Sample(SampleContext& ctx, const char* name) {
  ctx.InputManager();
  Object& o = ctx.WorldObject(name);
  o.SetActive(false);
  const auto input = engine::HandleOf(o.AddComponent<LineGestureInput>());
  T& sample = o.AddComponent<T>();
  sample._lineInput = input;
  return sample;
}

std::shared_ptr<engine::AnimatorController> SlashController() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "Player";
  c->AddTrigger("SlashHorizontal");
  c->AddTrigger("SlashVertical");
  c->AddState(0, "Idle", 1.0f, true);
  for (const char* slash : {"SlashHorizontal", "SlashVertical"}) {
    c->AddState(0, slash, 0.3f);
    c->AddTransition(0, {.from = "", .to = slash, .conditions = {{.parameter = slash}}});
    c->AddTransition(0, {.from = slash, .to = "Idle", .conditions = {}, .hasExitTime = true, .exitTime = 1.0f});
  }
  return c;
}

void BuildBasic(SampleContext& ctx) {
  auto& s = Sample<BasicLineExample>(ctx, "Lines");
  s._infoText = engine::HandleOf(ctx.Label("Info", 20, 560, 600, 140));
  s._debugLineRenderer = engine::HandleOf(ctx.WorldObject("DebugLine").AddComponent<engine::LineRenderer>());
  s.Owner().SetActive(true);
}

void BuildSlash(SampleContext& ctx) {
  auto& s = Sample<SlashAttackController>(ctx, "Slashes");
  Object& player = ctx.WorldObject("Player", Vector3(-5, -1, 0));
  Object& figure = Object::Create("PlayerFigure", player.Transform());
  figure.Transform().SetLocalScale({0.8f, 1.0f, 0.8f});
  Samples::Paint(figure, Samples::Role::Player, "capsule");
  Samples::Sun(ctx);
  auto& animator = player.AddComponent<engine::Animator>();
  animator.SetController(SlashController());
  s._playerAnimator = engine::HandleOf(animator);
  Object& effect = Object::CreateTemplate("SlashEffect");
  effect.AddComponent<engine::ParticleSystem>();
  // The cut itself: a thin bright blade along the slash, for the second it lasts.
  Object& blade = Object::Create("SlashBlade", effect.Transform());
  blade.Transform().SetLocalScale({5.0f, 0.15f, 0.15f});
  Samples::Paint(blade, Samples::Role::Highlight);
  s._slashEffectPrefab = effect.GetHandle();
  s.Owner().SetActive(true);
}

void BuildRunes(SampleContext& ctx) {
  auto& s = Sample<MagicRuneDrawer>(ctx, "Runes");
  // Each spell a lit block: the wall is stretched along its line, the bolt stands upright,
  // the shard lies along its diagonal.
  s._fireWallPrefab = Look(Object::CreateTemplate("FireWall"), {1.0f, 1.2f, 0.3f}, Samples::Role::Projectile).GetHandle();
  s._lightningBoltPrefab = Look(Object::CreateTemplate("LightningBolt"), {0.3f, 4.0f, 0.3f}, Samples::Role::Selected).GetHandle();
  s._iceShardPrefab = Look(Object::CreateTemplate("IceShard"), {3.0f, 0.4f, 0.4f}, Samples::Role::Selectable).GetHandle();
  s.Owner().SetActive(true);
}

void BuildBridge(SampleContext& ctx) {
  auto& s = Sample<BridgeBuilder>(ctx, "Bridges");
  s._anchorLayer = engine::Layers::Bit(kAnchorLayer);
  s._bridgePrefab = Look(Object::CreateTemplate("Bridge"), {1.0f, 0.3f, 1.0f}, Samples::Role::Wall).GetHandle();
  // One anchor of each kind: a 2D collider on the left, a 3D one on the right.
  Object& left = ctx.WorldObject("AnchorLeft", Vector3(-4, 0, 0));
  left.SetLayer(kAnchorLayer);
  left.AddComponent<engine::BoxCollider2D>();
  Samples::Paint(left, Samples::Role::Ground);
  Object& right = ctx.WorldObject("AnchorRight", Vector3(4, 0, 0));
  right.SetLayer(kAnchorLayer);
  right.AddComponent<engine::BoxCollider>();
  Samples::Paint(right, Samples::Role::Ground);
  // A rock in the middle on another layer: never an anchor.
  Object& rock = ctx.WorldObject("Rock", Vector3(0, 0, 0));
  rock.AddComponent<engine::BoxCollider>();
  Samples::Paint(rock, Samples::Role::Target, "sphere");
  Samples::Sun(ctx);
  s.Owner().SetActive(true);
}

void BuildVisualizer(SampleContext& ctx) {
  auto& s = Sample<LineVisualizer>(ctx, "Path");
  s.Owner().AddComponent<engine::LineRenderer>();  // taken by the sample when it is created
  s.Owner().SetActive(true);
}

Samples::SampleEntry Entry(std::string name, std::string description, std::function<void(SampleContext&)> build) {
  return Samples::SampleEntry::Of("lines", std::move(name), std::move(description), std::move(build));
}

template <class T>
T* First(SampleChecks& k) {
  return k.Context().Runtime().FindFirst<T>();
}

}  // namespace

}  // namespace CoreModules::InputManager::Examples::LineGesture

void RegisterLinesSamples(Samples::SampleCatalog& catalog) {
  using namespace CoreModules::InputManager::Examples::LineGesture;
  using Samples::SampleChecks;
  using Samples::SampleScript;
  using engine::Vector2;
  using engine::Vector3;
  // Screen points of the scenes (1280 x 720; the world's origin is at the centre, about 62 px
  // a unit at the samples' depth of 10).
  const Vector2 left{400, 360}, right{880, 360}, low{640, 160}, high{640, 560};
  {
    Samples::SampleEntry e = Entry("BasicLine", "Length, angle and confidence of a drawn line; its segment for 2 s", BuildBasic);
    // The line is shown, then cleared 2 s later.
    e.scripts.push_back({"smoke", SampleScript().Drag(left, right, 0.5f).Wait(2.2f), [](SampleChecks& k) {
                           k.Equal(k.Probes().Count("LineDetected"), 1, "lines");
                           const auto* shown = k.Probes().Last("LineDetected");
                           const std::string info = shown ? shown->text : "";
                           k.That(info.starts_with("Line Detected!\nLength: 480.0px\nAngle: 0.0°\nConfidence: "), "info: " + info);
                           k.Equal(k.Probes().Text("Info").value_or(""), std::string(BasicLineExample::IdleText), "cleared text");
                           const auto* r = First<engine::LineRenderer>(k);
                           k.Equal(r ? r->PositionCount() : -1, 0, "cleared segment");
                         }});
    e.seen = {"Info"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Entry("SlashAttack", "A long line slashes: horizontal or vertical by its direction", BuildSlash);
    e.scripts.push_back({"smoke", SampleScript().Drag(right, left, 0.5f).Wait(0.2f).Drag(high, low, 0.5f).Wait(0.1f),
                         [](SampleChecks& k) {
                           const auto slashes = k.Probes().All("Slash");
                           k.Equal(slashes.size(), std::size_t{2}, "slashes");
                           if (slashes.size() == 2) {
                             k.Equal(slashes[0].text, std::string("SlashHorizontal"), "right to left");
                             k.Equal(slashes[1].text, std::string("SlashVertical"), "downwards");
                           }
                         }});
    e.seen = {"PlayerFigure"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Entry("MagicRunes", "Fire wall, lightning bolt or ice shard by the line's direction", BuildRunes);
    e.scripts.push_back({"smoke",
                         SampleScript().Drag(left, right, 0.5f).Wait(0.2f).Drag(low, high, 0.5f).Wait(0.2f).Drag({500, 220}, {780, 500}, 0.5f).Wait(0.1f),
                         [](SampleChecks& k) {
                           const auto spells = k.Probes().All("Spell");
                           k.Equal(spells.size(), std::size_t{3}, "spells");
                           if (spells.size() == 3) {
                             k.Equal(spells[0].text, std::string("FireWall"), "horizontal");
                             k.Equal(spells[1].text, std::string("LightningBolt"), "vertical");
                             k.Equal(spells[2].text, std::string("IceShard"), "diagonal");
                           }
                           k.Near(k.Probes().Scale("FireWall").value_or(Vector3()).x, 4.8, 0.01, "fire wall width");
                         }});
    e.seen = {"FireWallLook"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Entry("BridgeBuilder", "A line from anchor to anchor builds a bridge between them", BuildBridge);
    e.scripts.push_back({"smoke", SampleScript().Drag({392, 360}, {888, 360}, 0.5f).Wait(0.1f), [](SampleChecks& k) {
                           k.Equal(k.Probes().Count("Bridge"), 1, "bridges");
                           const Vector3 at = k.Probes().Position("Bridge").value_or(Vector3(99, 99, 99));
                           k.Near(at.x, 0.0, 0.01, "bridge x");
                           k.Near(at.y, 0.0, 0.01, "bridge y");
                           k.Near(k.Probes().Scale("Bridge").value_or(Vector3()).x, 8.0, 0.01, "bridge length");
                         }});
    e.seen = {"AnchorLeft", "AnchorRight", "Rock"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Entry("LineVisualizer", "The finger's path while drawing, the fitted segment once it is a line", BuildVisualizer);
    e.scripts.push_back({"smoke", SampleScript().Drag(left, right, 0.5f).Wait(0.1f), [](SampleChecks& k) {
                           const auto* r = First<engine::LineRenderer>(k);
                           k.Equal(r ? r->PositionCount() : -1, 2, "segment points");
                           k.That(r && r->style.startColor == engine::Color(0, 1, 0, 1), "detected colour");
                         }});
    e.seen = {"Path"};
    catalog.Add(std::move(e));
  }
}
