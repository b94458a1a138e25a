// The hold scenes: every touch on the screen feeds the scene's hold component.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/handling/HoldSamples.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// Lets a check read the running sample component directly instead of going through recorded
// probes.
template <class T>
T* First(Samples::SampleChecks& c) {
  return c.Context().Runtime().FindFirst<T>();
}

// HoldInput is added before the sample, so the sample finds it on its own object when it is
// created. The other scenes here keep the same order.
void BuildBasicHold(Samples::SampleContext& ctx) {
  Object& o = FedObject(ctx, "Holder");
  o.AddComponent<HoldInput>();
  auto& sample = o.AddComponent<BasicHoldExample>();
  sample._statusText = engine::HandleOf(ctx.Status("Status"));
  // The bar and the state's lamp sit in the middle of the screen, where the hold is.
  sample._progressBar = engine::HandleOf(Samples::FillBar(ctx, "ProgressBar", 340, 345, 520, 30));
  // The icon's box is centred at (910, 360), level with the scripted hold point at y = 360.
  engine::UiImage& icon = ImageBox(ctx, "StateIcon", 880, 330, 60, 60);
  Samples::Skin(icon, Samples::DiscSprite);
  sample._stateIcon = engine::HandleOf(icon);
  // The watcher records what the label shows during the hold; the script's check runs afterwards
  // and could otherwise see only the last text.
  WatchTexts(ctx, {sample._statusText.Get()});
}

void BuildChargeAttack(Samples::SampleContext& ctx) {
  // This is the harness's Ground, not the layered floor helper of the same name in this namespace;
  // the qualifier matters.
  Samples::Ground(ctx, 20.0f, -1.0f);
  Object& hero = ctx.WorldObject("Character", {0, 0, 0});
  // The charge glows through the material's emission; it swells with the object's scale.
  Samples::Paint(hero, Samples::Role::Player, "capsule");
  // The sample saves this scale at start and restores it after each hold, and the smoke check
  // compares against exactly (1, 1, 1).
  hero.Transform().SetLocalScale({1, 1, 1});
  engine::ParticleSystem& particles = Effect(ctx, "ChargeEffect");
  Object& o = FedObject(ctx, "Charger");
  auto& audio = QuietSource(o);
  audio.SetClip(Samples::SilentClip("charge"));
  // Looping is set here because the sample only calls Play on its source and never sets the loop
  // itself.
  audio.SetLoop(true);
  o.AddComponent<HoldInput>();
  auto& sample = o.AddComponent<ChargeAttackSystem>();
  sample._character = hero.GetHandle();
  sample._chargeEffect = engine::HandleOf(particles);
  sample._chargeAudio = engine::HandleOf(audio);
}

// Floor and buildings need separate layers: the placement ray must hit the floor only, and the
// overlap test must ignore it, or each spot on the floor would be refused.
constexpr int kGroundLayer = 8;
constexpr int kBuildingLayer = 9;

void BuildPlacement(Samples::SampleContext& ctx) {
  // A half height of 10 shows 20 world units from top to bottom; the script's pixel positions
  // depend on this number.
  TopDownCamera(ctx, 10.0f);
  Ground(ctx, kGroundLayer);
  Object& rock = ctx.WorldObject("Rock", {-3, 0.5f, 0});
  rock.SetLayer(kBuildingLayer);
  // The rock is narrower than its cell so that it blocks just that one. It reaches x = -2.6, while
  // the test sphere of the neighbouring cell at x = -2 has radius 0.5 and ends at -2.5.
  rock.AddComponent<engine::BoxCollider>().SetSize({0.8f, 1, 0.8f});
  Samples::Shape(rock, Samples::Role::Wall, {0.8f, 1, 0.8f});
  Object& house = Object::CreateTemplate("House");
  // Houses share the rock's layer, so a placed house blocks its own cell for the next one.
  house.SetLayer(kBuildingLayer);
  house.AddComponent<engine::BoxCollider>().SetSize({0.8f, 1, 0.8f});
  Samples::Paint(house, Samples::Role::Selectable, "box");
  Object& o = FedObject(ctx, "Placer");
  o.AddComponent<HoldInput>();
  auto& sample = o.AddComponent<HoldBuildingPlacement>();
  sample._buildingPrefab = house.GetHandle();
  sample._placementLayer = engine::Layers::Bit(kGroundLayer);
  sample._collisionLayer = engine::Layers::Bit(kBuildingLayer);
  sample._validPlacementMaterial = Samples::RoleMaterial(Samples::Role::Highlight);
  sample._invalidPlacementMaterial = Samples::RoleMaterial(Samples::Role::Target);
}

void BuildConfirm(Samples::SampleContext& ctx) {
  Object& o = FedObject(ctx, "DeleteButton");
  o.AddComponent<HoldInput>();
  auto& button = o.AddComponent<HoldToConfirmButton>();
  // The button first, its text on it, and the progress bar below the button, clear of the text.
  engine::UiImage& background = ImageBox(ctx, "ButtonBackground", 520, 320, 240, 80);
  Samples::Skin(background, Samples::Sprites::ButtonIdle);
  button._buttonBackground = engine::HandleOf(background);
  engine::UiText& label = ctx.Label("ButtonText", 530, 330, 220, 60);
  label.fontSize = 24.0f;  // "Hold to Delete" on one line inside the button
  label.alignment = engine::TextAlignment::Center;
  button._buttonText = engine::HandleOf(label);
  button._progressFill = engine::HandleOf(Samples::FillBar(ctx, "ProgressFill", 520, 296, 240, 14, Samples::RoleColor(Samples::Role::Target)));
  WatchTexts(ctx, {button._buttonText.Get()});
  // The notes let the script count how often each event fired, which the label's text alone would
  // not show.
  button.OnConfirmed += [] { Samples::Note("Confirmed"); };
  button.OnCanceled += [] { Samples::Note("Canceled"); };
}

}  // namespace

void RegisterHoldScenes(Samples::SampleCatalog& catalog) {
  // The middle of the screen, where three of the four scripts hold; the placement script uses
  // pixel positions of its own.
  const Vector2 c(640, 360);
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "BasicHold", "Hold anywhere: the status line follows the hold's progress", BuildBasicHold);
    e.scripts.push_back({"smoke", Samples::SampleScript().Hold(c, 2.3f).Wait(0.2f), [](Samples::SampleChecks& k) {
                           // Only the beginnings of the texts are compared, so the exact
                           // percentages do not matter.
                           const auto shown = TextsShown(k.Probes(), "Status");
                           k.That(AnyStartsWith(shown, "Holding... "), "the hold showed its progress");
                           k.That(AnyStartsWith(shown, "Completed! "), "the finished hold showed Completed!");
                         }});
    e.seen = {"ProgressBar", "StateIcon", "Status"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "ChargeAttack", "Hold to charge: the character swells and glows; release attacks", BuildChargeAttack);
    e.scripts.push_back({"smoke", Samples::SampleScript().Hold(c, 1.2f).Wait(0.1f), [](Samples::SampleChecks& k) {
                           auto* sample = First<ChargeAttackSystem>(k);
                           // The strict bounds matter: zero progress would give exactly 10 and a
                           // full charge exactly 100, so both count as failures here.
                           k.That(sample->LastDamage() > 10.0f && sample->LastDamage() < 100.0f, "a part charge deals part damage");
                           // Exact comparison works because the reset writes the saved scale back
                           // instead of dividing the swelling out.
                           k.That(*k.Probes().Scale("Character") == Vector3(1, 1, 1), "the character is back to its size");
                           k.That(!sample->_chargeEffect->IsEmitting(), "the charge effect stopped");
                           k.That(!sample->_chargeAudio->IsPlaying(), "the charge sound stopped");
                         }});
    e.seen = {"Character"};
    catalog.Add(std::move(e));
  }
  {
    // 720 pixels show 20 units, so one unit is 36 pixels. The first drag starts 86.4 / 36 = 2.4
    // right and 57.6 / 36 = 1.6 up from the centre; the second starts 108 / 36 = 3 to the left, on
    // the rock. Each moves 2 pixels, about 0.06 units, and stays in its cell.
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "HoldBuildingPlacement", "Hold to preview a house under the finger; release places it on its cell", BuildPlacement);
    // (2.4, 0, 1.6) snaps to the cell (2, 0, 2); the rock's cell is refused.
    e.scripts.push_back({"smoke",
                         Samples::SampleScript().Drag({726.4f, 417.6f}, {728.4f, 417.6f}, 1.0f).Wait(0.2f)
                             .Drag({532, 360}, {534, 360}, 1.0f).Wait(0.2f),
                         [](Samples::SampleChecks& k) {
                           // Two holds were made, so a count of 1 also shows that the one on the
                           // rock placed nothing.
                           k.Equal(k.Probes().Count("BuildingPlaced"), 1, "one house placed");
                           auto* sample = First<HoldBuildingPlacement>(k);
                           k.That(sample->PreviewBuilding() == nullptr, "no preview left");
                           const Object* placed = sample->LastPlaced().Get();
                           k.That(placed != nullptr, "the placed house exists");
                           if (placed) {
                             const Vector3 p = placed->Transform().position();
                             // x and z are whole cells and compare exactly; y comes from the ray's
                             // hit on the floor and gets a small tolerance.
                             k.That(p.x == 2.0f && p.z == 2.0f && std::abs(p.y) < 1e-4f, "on its snapped cell");
                           }
                         }});
    e.seen = {"House", "Rock"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("handling", "HoldToConfirm", "Hold the button two seconds to delete; a short hold asks for longer", BuildConfirm);
    // The second hold starts 0.2 seconds after the first, well inside the two-second reset delay,
    // so it also exercises the cancelling of a pending reset. At 0.6 seconds it ends short of the
    // threshold.
    e.scripts.push_back({"smoke", Samples::SampleScript().Hold(c, 2.3f).Wait(0.2f).Then(Samples::SampleScript().Hold(c, 0.6f)).Wait(0.2f),
                         [](Samples::SampleChecks& k) {
                           // Still 1 after the second hold, so the short one did not confirm.
                           k.Equal(k.Probes().Count("Confirmed"), 1, "the long hold confirmed");
                           const auto shown = TextsShown(k.Probes(), "ButtonText");
                           // The second text has replaced the first by now; both are found because
                           // the watcher noted them as they appeared.
                           k.That(AnyStartsWith(shown, "Deleted!") && AnyStartsWith(shown, "Hold Longer"), "deleted, then asked to hold longer");
                         }});
    e.seen = {"ButtonBackground", "ButtonText", "ProgressFill"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
