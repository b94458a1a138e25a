// The circle scenes: a result display, an area skill and a vault.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/strokes/CircleSamples.h"
#include "samples/input/strokes/StrokeScenes.h"

namespace CoreModules::InputManagerSystem::Examples::Strokes {

namespace {

using engine::Object;
using Samples::SampleChecks;
using Samples::SampleContext;

// One read-out line of the status column.
engine::Handle<engine::UiText> Text(SampleContext& ctx, const std::string& name) { return engine::HandleOf(ctx.Status(name)); }

// Adds an image to a new 120 by 120 box. Calls with the same position stack their images, which
// the mana bar and the cooldown cover rely on.
engine::Handle<engine::UiImage> Image(SampleContext& ctx, const std::string& name, float x, float y) {
  engine::UiRect& r = ctx.Box(name, x, y, 120, 120, nullptr, false);
  return engine::HandleOf(r.Owner().AddComponent<engine::UiImage>());
}

// The recogniser on an object of its own, with the sample added by the caller (inactive
// while it is wired, so the sample finds its fields set when it is created).
Object& Recogniser(SampleContext& ctx, const char* name) {
  ctx.InputManager();
  Object& o = ctx.WorldObject(name);
  // The object is returned inactive, so a builder must activate it as its last step.
  o.SetActive(false);
  // The recogniser and audio source sit on the sample's own object, where its OnCreate finds them.
  // That is why the builders do not set _circleGesture or _audioSource.
  o.AddComponent<CircleGestureInput>();
  o.AddComponent<engine::AudioSource>();
  return o;
}

// Wires the read-out sample: three lines in the status column, the longer report below them and a
// flash image.
void BuildBasic(SampleContext& ctx) {
  Object& o = Recogniser(ctx, "Circles");
  auto& s = o.AddComponent<BasicCircleExample>();
  s._confidenceText = Text(ctx, "Confidence");
  s._directionText = Text(ctx, "Direction");
  s._countText = Text(ctx, "Count");
  // The circle's four-line report under the column, on a dark plate of its own.
  const float top = ctx.NextStatusY() + SampleContext::StatusLineHeight - 8.0f;
  engine::UiRect& plate = ctx.Box("InfoPlate", 8, top - 140, 520, 136, nullptr, false);
  plate.Owner().AddComponent<engine::UiImage>().color = engine::Color(0.04f, 0.05f, 0.08f, 0.78f);
  // Inset from the plate by 10 at the sides and 4 above and below.
  engine::UiText& info = ctx.Label("Info", 18, top - 136, 500, 128);
  info.fontSize = SampleContext::StatusFontSize;
  info.alignment = engine::TextAlignment::TopLeft;
  s._infoText = engine::HandleOf(info);
  s._feedbackImage = Image(ctx, "Flash", 1100, 560);
  // The zero alpha keeps the disc invisible until the first circle.
  Samples::Skin(*s._feedbackImage.Get(), Samples::DiscSprite, engine::Color(1, 1, 1, 0));  // a round flash
  // Comes after all wiring, since creation and enabling read the fields set above.
  o.SetActive(true);
}

// Builds the skill scene from two stacks: the mana bar over its track, and the cooldown cover over
// the icon.
void BuildSkill(SampleContext& ctx) {
  Object& o = Recogniser(ctx, "Skills");
  auto& s = o.AddComponent<AOESkillExample>();
  s._statusText = Text(ctx, "Status");
  s._manaText = Text(ctx, "Mana");
  s._cooldownText = Text(ctx, "Cooldown");
  // The gauge's dark track, and the skill's circle icon under its cooldown cover.
  engine::UiImage& track = *Image(ctx, "ManaTrack", 1100, 560).Get();
  Samples::Skin(track, Samples::Sprites::Panel);
  // Pure decoration, so it is left out of pointer hits.
  track.raycastTarget = false;
  s._manaBar = Image(ctx, "ManaBar", 1100, 560);
  // Mana fills the bar from the bottom; the cooldown cover shrinks as it runs out.
  s._manaBar.Get()->color = Samples::RoleColor(Samples::Role::Player);
  // The sample only changes fillAmount, which has a visible effect only on an image of the Filled
  // type.
  s._manaBar.Get()->type = engine::ImageType::Filled;
  s._manaBar.Get()->fillMethod = engine::FillMethod::Vertical;
  engine::UiImage& icon = *Image(ctx, "SkillIcon", 1100, 420).Get();
  Samples::Skin(icon, "icon_circle", Samples::RoleColor(Samples::Role::Highlight));
  icon.raycastTarget = false;
  // Sits exactly on the icon. The sample switches this whole object off when the skill is ready,
  // so it must not be the icon's own object.
  s._cooldownOverlay = Image(ctx, "CooldownCover", 1100, 420);
  s._cooldownOverlay.Get()->color = engine::Color(0.04f, 0.05f, 0.08f, 0.8f);
  s._cooldownOverlay.Get()->type = engine::ImageType::Filled;
  s._cooldownOverlay.Get()->fillMethod = engine::FillMethod::Vertical;
  // Templates are what a cast copies, so the originals stay as they are from one cast to the next.
  Object& heal = Object::CreateTemplate("HealArea");
  Object& damage = Object::CreateTemplate("DamageArea");
  s._healCirclePrefab = heal.GetHandle();
  s._damageCirclePrefab = damage.GetHandle();
  // The smoke checks count plays by these clip names, so a renamed clip needs its check renamed
  // too.
  s._healCastSound = Clip("heal");
  s._damageCastSound = Clip("damage");
  s._notEnoughManaSound = Clip("noMana");
  o.SetActive(true);
}

// Leaves the sequence, the size limits and the time limit at their defaults; the smoke script is
// drawn to fit them.
void BuildVault(SampleContext& ctx) {
  Object& o = Recogniser(ctx, "Vault");
  auto& s = o.AddComponent<VaultUnlockExample>();
  s._statusText = Text(ctx, "Status");
  s._progressText = Text(ctx, "Progress");
  s._hintText = Text(ctx, "Hint");
  s._vaultImage = Image(ctx, "VaultImage", 1100, 560);
  // Opening the vault places a copy of this at the vault's position and removes it three seconds
  // later.
  s._unlockVFX = Object::CreateTemplate("UnlockBurst").GetHandle();
  s._correctStepSound = Clip("correct");
  s._wrongStepSound = Clip("wrong");
  s._unlockSound = Clip("unlock");
  o.SetActive(true);
}

}  // namespace

// Adds the three scenes, each with a builder and a smoke script whose checks run on the finished
// scene.
void RegisterCircleScenes(Samples::SampleCatalog& catalog) {
  const engine::Vector2 c{640, 360};
  {
    Samples::SampleEntry e = MakeEntry("BasicCircle", "Every drawn circle: centre, radius, confidence, direction", BuildBasic);
    // The two circles turn opposite ways, so the direction check proves that the second one
    // replaced the first one's text.
    e.scripts.push_back({"smoke", DrawCircle(c, 150, true).Wait(0.2f).Then(DrawCircle(c, 100, false)).Wait(0.5f),
                         [](SampleChecks& k) {
                           // A missing text becomes an empty string, which fails the comparison
                           // instead of reading an empty optional.
                           k.Equal(k.Probes().Text("Count").value_or(""), std::string("Circles Detected: 2"), "count");
                           k.Equal(k.Probes().Text("Direction").value_or(""), std::string("Direction: Counter-Clockwise ↺"), "direction");
                         }});
    e.seen = {"Confidence", "Count", "Info"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("AOESkill", "A circle casts an area heal (clockwise) or damage", BuildSkill);
    // Radius 200 costs about 20 of the 100 mana, so the cast is affordable, and drawing clockwise
    // selects the heal. Checking that the damage sound stayed silent catches swapped directions.
    e.scripts.push_back({"smoke", DrawCircle(c, 200, true).Wait(0.2f), [](SampleChecks& k) {
                           k.Equal(k.Probes().SoundCount("heal"), 1, "heal cast");
                           k.Equal(k.Probes().SoundCount("damage"), 0, "no damage cast");
                         }});
    e.seen = {"ManaBar", "SkillIcon", "Mana", "Cooldown"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("VaultUnlock", "Clockwise, counter-clockwise, then a large circle open the vault",
                                       BuildVault);
    // The first two circles are judged by direction only, so their radius of 100 does not matter.
    // The third must be above the medium limit of 150, which 200 clears with room for an imprecise
    // match.
    e.scripts.push_back({"smoke",
                         DrawCircle(c, 100, true).Wait(0.2f).Then(DrawCircle(c, 100, false)).Wait(0.2f).Then(
                             DrawCircle(c, 200, true)).Wait(0.5f),
                         [](SampleChecks& k) {
                           // The opened state has no timer leading out of it, so the text still
                           // stands after the final wait.
                           k.Equal(k.Probes().Text("Status").value_or(""), std::string("UNLOCKED!"), "vault open");
                           k.Equal(k.Probes().SoundCount("unlock"), 1, "unlock sound");
                         }});
    e.seen = {"VaultImage", "Progress", "Status"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Strokes
