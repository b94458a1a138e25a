// The long-tap scenes: every touch on the screen feeds the scene's long-tap component.
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/handling/LongTapSamples.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// The builders call this first, because Sample needs the returned component to fill the sample's
// input handle.
LongTapInput& LongTapArea(Samples::SampleContext& ctx) { return FedObject(ctx, "LongTapArea").AddComponent<LongTapInput>(); }

// Returns the sample on a switched-off object. The caller fills the remaining handles and then
// must call SetActive(true) on the owner; without that the sample never subscribes and its
// OnUpdate never polls. T needs a _longTapInput member, as LongTapSampleBase provides.
template <class T>
T& Sample(Samples::SampleContext& ctx, const std::string& name, LongTapInput& input) {
  Object& o = ctx.WorldObject(name);
  o.SetActive(false);  // listens from its first enabling, with the component set
  auto& s = o.AddComponent<T>();
  s._longTapInput = engine::HandleOf(input);
  return s;
}

void BuildBasic(Samples::SampleContext& ctx) {
  LongTapInput& input = LongTapArea(ctx);
  Object& target = ctx.WorldObject("Target");
  target.Transform().SetLocalScale({2, 2, 2});
  // Its own lit material, which the sample tints white at rest and green once activated.
  engine::Renderer& renderer = Samples::Paint(target, Samples::Role::Selectable, "sphere");
  Samples::Sun(ctx);
  auto& s = Sample<BasicLongTapExample>(ctx, "BasicLongTap", input);
  s._statusText = engine::HandleOf(ctx.Label("Status", 40, 560, 700, 120));
  s._targetRenderer = engine::Handle<engine::Renderer>(engine::HandleOf(renderer));
  WatchTexts(ctx, {s._statusText.Get()});
  s.Owner().SetActive(true);
}

void BuildQuickAction(Samples::SampleContext& ctx) {
  LongTapInput& input = LongTapArea(ctx);
  Samples::Ground(ctx, 20.0f, -1.0f);
  // Scenery only: the sample holds no reference to the hero, and the attack effect is placed at
  // the tap.
  Object& hero = ctx.WorldObject("Hero");
  Samples::Paint(hero, Samples::Role::Player, "capsule");
  auto& s = Sample<QuickActionTrigger>(ctx, "QuickAction", input);
  // The smoke check compares the recorded particle calls by these object names, so renaming an
  // effect means changing the expected list too.
  s._chargeEffect = engine::HandleOf(Effect(ctx, "ChargeEffect"));
  s._heavyAttackEffect = engine::HandleOf(Effect(ctx, "HeavyAttackEffect"));
  s.Owner().SetActive(true);
}

void BuildInspection(Samples::SampleContext& ctx) {
  LongTapInput& input = LongTapArea(ctx);
  Object& crate = ctx.WorldObject("Crate", {0, 0, 0});
  // InspectItem ignores objects without exactly this tag.
  crate.SetTag("Inspectable");
  // The smoke check depends on this size: 2 times the default zoom of 1.5 gives the 3 it expects.
  crate.Transform().SetLocalScale({2, 2, 2});
  // Turned a little, so it reads as a crate rather than a square.
  crate.Transform().SetRotation(engine::Quaternion::Euler(-20.0f, 30.0f, 0.0f));
  // The tap finds objects by raycast, so the crate needs a collider to be hit at all.
  crate.AddComponent<engine::BoxCollider>();
  Samples::Paint(crate, Samples::Role::Selectable, "box");
  // Has a collider but no "Inspectable" tag, so a long tap on it hits something and still starts
  // no inspection.
  Object& rock = ctx.WorldObject("Rock", {3, 0, 0});
  rock.Transform().SetRotation(engine::Quaternion::Euler(-20.0f, 30.0f, 0.0f));
  rock.AddComponent<engine::BoxCollider>();
  Samples::Paint(rock, Samples::Role::Wall, "box");
  Samples::Sun(ctx);
  Object& panel = ctx.Box("InspectionPanel", 900, 400, 300, 200).Owner();
  Samples::Skin(panel, Samples::Sprites::Panel);
  // A child of the panel, so it appears and disappears with it.
  ctx.Label("InspectionTitle", 20, 130, 260, 50, "Inspecting", &panel.Transform());
  auto& s = Sample<ItemInspectionController>(ctx, "Inspector", input);
  s._inspectionPanel = panel.GetHandle();
  // Starts hidden; StartInspection shows the panel and EndInspection hides it again.
  panel.SetActive(false);
  s.Owner().SetActive(true);
}

// A layer index. The barrel's layer and the sample's mask both derive from it, so they cannot
// drift apart.
constexpr int kInteractableLayer = 10;

void BuildContextMenu(Samples::SampleContext& ctx) {
  LongTapInput& input = LongTapArea(ctx);
  Object& barrel = ctx.WorldObject("Barrel", {0, 0, 0});
  barrel.SetLayer(kInteractableLayer);
  barrel.AddComponent<engine::BoxCollider>();
  Samples::Shape(barrel, Samples::Role::Wall, {1, 0.5f, 1}, "cylinder");
  Samples::Sun(ctx);
  // Its top-left corner at the finger, so the menu opens beside what was pressed, not over it.
  engine::UiRect& menu = ctx.Node("MenuPanel", Samples::Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 1.0f}, {}, {240, 160}});
  Samples::Skin(menu.Owner(), Samples::Sprites::Panel);
  engine::UiText& title = ctx.Label("MenuTitle", 10, 100, 220, 50, "", &menu.Transform());
  title.fontSize = 20.0f;  // "Options for: <name>" on one line
  // _mainCamera is left empty here, so the sample's OnStart picks the main camera for both the
  // raycast and the menu position.
  auto& s = Sample<ContextMenuController>(ctx, "ContextMenu", input);
  s._menuPanel = engine::HandleOf(menu);
  s._itemInfoText = engine::HandleOf(title);
  s._canvas = engine::HandleOf(ctx.Canvas());
  // The raycast takes a mask, so the index is turned into its bit first.
  s._interactableLayer = engine::Layers::Bit(kInteractableLayer);
  s.Owner().SetActive(true);
}

void BuildRing(Samples::SampleContext& ctx) {
  LongTapInput& input = LongTapArea(ctx);
  // The pivot is the centre, so the ring surrounds the pointer, unlike the menu, which hangs from
  // its corner.
  engine::UiRect& ring = ctx.Node("ProgressRing", Samples::Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {80, 80}}, nullptr, false);
  auto& image = Samples::Skin(ring.Owner(), Samples::Sprites::Ring, Samples::RoleColor(Samples::Role::Highlight));
  // The sample animates fillAmount, which needs a filled image to show as a partial ring.
  image.type = engine::ImageType::Filled;
  auto& s = Sample<LongTapVisualizer>(ctx, "LongTapRing", input);
  s._progressImage = engine::HandleOf(image);
  s._canvas = engine::HandleOf(ctx.Canvas());
  s.Owner().SetActive(true);
}

}  // namespace

// Adds one catalog entry per scene, each with its builder and a smoke script that holds a finger
// down and then checks the outcome. The separate blocks let every entry be called e and be moved
// into the catalog.
void RegisterLongTapScenes(Samples::SampleCatalog& catalog) {
  // Where all the scripts press. The crate and the barrel stand at the world origin and are
  // expected under this point, so moving either one breaks its check.
  const Vector2 c(640, 360);
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "BasicLongTap", "Press and hold: the object flashes green and the long tap is reported", BuildBasic);
    // Holding for 0.8 seconds passes the 0.6 named in the ready text, so the tap triggers before
    // the finger lifts.
    e.scripts.push_back({"smoke", Samples::SampleScript().Hold(c, 0.8f).Wait(0.1f), [](Samples::SampleChecks& k) {
                           bool reported = false;
                           // rfind with position 0 can match only at the start, making this a
                           // prefix test that leaves the coordinates open. Looking through all the
                           // texts shown lets the report count even after the ready text has
                           // replaced it.
                           for (const auto& t : TextsShown(k.Probes(), "Status")) reported |= t.rfind("Long Tap Detected!\nPos: (", 0) == 0;
                           k.That(reported, "the long tap is reported");
                         }});
    e.seen = {"Target", "Status"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "QuickAction", "Press and hold to charge; the long tap fires a heavy attack and vibrates", BuildQuickAction);
    e.scripts.push_back({"smoke", Samples::SampleScript().Hold(c, 0.8f).Wait(0.1f), [](Samples::SampleChecks& k) {
                           k.Equal(k.Probes().Vibrations(), 1, "one vibration");
                           const auto& calls = k.Probes().ParticleCalls();
                           // The order matters: the attack plays from the tap event, and the
                           // charge stops only when a later OnUpdate sees that the hold has
                           // triggered.
                           k.That(calls == std::vector<std::string>{"Play ChargeEffect", "Play HeavyAttackEffect", "Stop ChargeEffect"},
                                  "charge, attack, and the charge stops once the long tap is done");
                         }});
    e.seen = {"Hero"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "ItemInspection", "Long-tap the crate to look at it closer for two seconds", BuildInspection);
    e.scripts.push_back({"smoke", Samples::SampleScript().Hold(c, 0.8f).Wait(0.5f), [](Samples::SampleChecks& k) {
                           const auto* shown = k.Probes().Last("Inspected");
                           // Exact comparison works here because 2, 1.5 and 3 are all exact in
                           // floating point.
                           k.That(shown && shown->text == "Crate" && shown->value == 3.0, "the crate was shown at 1.5 times its size");
                           // The script lasts 1.3 seconds and the tap triggers at about 0.6, so
                           // the two-second zoom should still be on. The frame clause accepts a
                           // run that went on past frame 200, when the crate may be back to its
                           // own size.
                           k.That(*k.Probes().Scale("Crate") == Vector3(3, 3, 3) || k.Probes().Frame() > 200, "enlarged for a while");
                         }});
    e.seen = {"Crate", "Rock"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "ContextMenu", "Long-tap the barrel or empty space to open a menu at the finger", BuildContextMenu);
    e.scripts.push_back({"smoke", Samples::SampleScript().Hold(c, 0.8f).Wait(0.1f), [](Samples::SampleChecks& k) {
                           k.Equal(k.Probes().Text("MenuTitle").value_or(""), std::string("Options for: Barrel"), "the menu's title");
                         }});
    e.seen = {"Barrel"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "LongTapRing", "A ring fills under the finger while a long tap builds up", BuildRing);
    e.caption = true;  // the ring shows only during a hold
    // Half of the 0.6 seconds, so the finger lifts before the tap can trigger. The wait then
    // leaves time for an OnUpdate that hides the ring.
    e.scripts.push_back({"smoke", Samples::SampleScript().Hold(c, 0.3f).Wait(0.1f), [](Samples::SampleChecks& k) {
                           auto* ring = k.Context().Runtime().FindFirst<LongTapVisualizer>(true);
                           k.That(ring && !ring->IsVisible(), "the ring hid after the early release");
                           k.Equal(ring->_progressImage->fillAmount, 0.0f, "with its fill at 0");
                         }});
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
