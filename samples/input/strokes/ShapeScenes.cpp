// The shape scenes: result display with its debug view, the unlock puzzle, the learning game
// and spell casting, each on one template recogniser.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/strokes/ShapeSamples.h"
#include "samples/input/strokes/StrokeScenes.h"

namespace CoreModules::InputManagerSystem::Examples::Strokes {

namespace {

namespace G = CoreModules::InputManager::Examples::Gestures;
using engine::Object;
using Samples::SampleChecks;
using Samples::SampleContext;

// One read-out line of the status column.
engine::Handle<engine::UiText> Text(SampleContext& ctx, const std::string& name) { return engine::HandleOf(ctx.Status(name)); }

// The recogniser on an object of its own; the samples are added by the caller while it is
// inactive.
Object& Recogniser(SampleContext& ctx, const char* name) {
  Samples::UseUiAtlas();  // the shape icons
  ctx.InputManager();
  Object& o = ctx.WorldObject(name);
  // Inactive while it is assembled. Each builder below adds its sample, fills the fields and calls
  // SetActive(true) last, so the object goes live with its texts, icons and clips in place. Keep
  // that call at the end when adding a field.
  o.SetActive(false);
  // The recogniser and the audio source share the object with the sample added later. The builders
  // do not fill _shapeInput or _audioSource themselves.
  o.AddComponent<ShapeRecognizerInput>();
  o.AddComponent<engine::AudioSource>();
  return o;
}

// Puts two listeners on one recogniser, the plain display and the debug view. They write to
// separate texts, which lets the smoke script check after a single circle that both received the
// result.
void BuildRecognizer(SampleContext& ctx) {
  Object& o = Recogniser(ctx, "Shapes");
  auto& basic = o.AddComponent<G::BasicShapeRecognizerExample>();
  basic._detectedShapeText = Text(ctx, "Shape");
  basic._confidenceText = Text(ctx, "Confidence");
  engine::UiRect& icon = ctx.Box("ShapeIcon", 1100, 560, 120, 120, nullptr, false);
  basic._shapeIcon = engine::HandleOf(icon.Owner().AddComponent<engine::UiImage>());
  basic._circleIcon = "icon_circle";
  basic._squareIcon = "icon_square";
  basic._rectangleIcon = "icon_rectangle";
  basic._triangleIcon = "icon_triangle";
  auto& debug = o.AddComponent<G::Utilities::ShapeDebugVisualizer>();
  // The debug read-outs in a column at the right, the enabled shapes at the lower left.
  debug._detectedShapeText = TextBlock(ctx, "DebugShape", 900, 470, 360, 40);
  // The blocks stack downwards with a gap of 6: this one covers 424 to 464, under the shape text
  // that starts at 470, and the properties below end at 290 + 128 = 418. Changing one height means
  // moving every block beneath it.
  debug._confidenceText = TextBlock(ctx, "DebugConfidence", 900, 424, 360, 40);
  debug._propertiesText = TextBlock(ctx, "DebugProperties", 900, 290, 360, 128);
  debug._drawTimeText = TextBlock(ctx, "DebugDrawTime", 900, 244, 360, 40);
  debug._enabledShapesText = TextBlock(ctx, "EnabledShapes", 20, 20, 240, 150);
  o.SetActive(true);
}

// Leaves _unlockSequence, the retry settings and the colours at their defaults, so the lock opens
// with circle, triangle, square.
void BuildPuzzle(SampleContext& ctx) {
  Object& o = Recogniser(ctx, "Puzzle");
  auto& p = o.AddComponent<G::Puzzle::ShapeUnlockPuzzle>();
  p._progressText = Text(ctx, "Progress");
  p._hintText = Text(ctx, "Hint");
  Object& slots = ctx.Box("Slots", 20, 500, 400, 80, nullptr, false).Owner();
  // Three slots of 70 with 20 between them take 250 of the row's 400. Four take 340, while five
  // would need 430 and no longer fit.
  slots.AddComponent<Samples::RowLayout>().spacing = 20.0f;
  p._sequenceContainer = slots.GetHandle();
  Object& slot = Object::CreateTemplate("Slot");
  slot.AddComponent<engine::UiRect>().SetSizeDelta({70.0f, 70.0f});
  // The puzzle tracks its slots as UiImage handles, so the template has to carry an image as well
  // as a rect.
  slot.AddComponent<engine::UiImage>();
  p._sequenceSlotPrefab = slot.GetHandle();
  p._correctShapeSound = Clip("correct");
  p._incorrectShapeSound = Clip("incorrect");
  p._unlockSound = Clip("unlock");
  o.SetActive(true);
}

void BuildLearning(SampleContext& ctx) {
  Object& o = Recogniser(ctx, "Learning");
  auto& g = o.AddComponent<G::Educational::ShapeLearningGame>();
  g._instructionText = Text(ctx, "Instruction");
  g._scoreText = Text(ctx, "Score");
  g._levelText = Text(ctx, "Level");
  engine::UiRect& target = ctx.Box("TargetShape", 1100, 560, 120, 120, nullptr, false);
  g._targetShapeImage = engine::HandleOf(target.Owner().AddComponent<engine::UiImage>());
  engine::UiRect& panel = ctx.Box("FeedbackPanel", 340, 20, 600, 100, nullptr, false);
  g._feedbackPanel = panel.Owner().GetHandle();
  // Parented to the panel at (0, 0) with the panel's own 600 x 100 size, so the text fills the
  // panel and moves with it.
  g._feedbackText = engine::HandleOf(ctx.Label("Feedback", 0, 0, 600, 100, {}, &panel.Transform()));
  g._circleIcon = "icon_circle";
  g._squareIcon = "icon_square";
  g._rectangleIcon = "icon_rectangle";
  g._triangleIcon = "icon_triangle";
  // The smoke script counts plays by this exact clip name, so renaming the clip means changing the
  // script too.
  g._correctSound = Clip("correct");
  g._incorrectSound = Clip("incorrect");
  g._levelUpSound = Clip("levelUp");
  o.SetActive(true);
}

void BuildSpells(SampleContext& ctx) {
  Object& o = Recogniser(ctx, "Spells");
  auto& s = o.AddComponent<G::Action::SpellCastingSystem>();
  // Makes a new Spell on each call, so no two share a cooldown. The name serves three times: for
  // "Fireball" it is the spell's name, the clip's name and, as "FireballEffect", the template's
  // name. MinConfidence and Cooldown stay at 0.75 and 2 seconds.
  auto spell = [](const char* name, ShapeType shape, int cost, Samples::Role look, const char* mesh, engine::Vector3 size) {
    auto sp = std::make_shared<G::Action::SpellCastingSystem::Spell>();
    sp->Name = name;
    sp->RequiredShape = shape;
    sp->ManaCost = cost;
    sp->EffectPrefab = EffectTemplate(std::string(name) + "Effect", look, mesh, size);
    sp->CastSound = Clip(name);
    return sp;
  };
  // Each spell needs a different shape, so a drawn shape points to at most one of them. The costs
  // add up to 90, within the default 100 mana.
  s.AddSpell(spell("Fireball", ShapeType::Circle, 20, Samples::Role::Projectile, "sphere", {1.5f, 1.5f, 1.5f}));
  s.AddSpell(spell("Shield", ShapeType::Square, 30, Samples::Role::Player, "box", {2.5f, 2.5f, 0.2f}));
  s.AddSpell(spell("Lightning", ShapeType::Triangle, 40, Samples::Role::Selected, "box", {0.25f, 4.0f, 0.25f}));
  o.SetActive(true);
}

}  // namespace

// Five points for four corners: the first is repeated to close the outline. Around (640, 360) with
// half 150 the finger starts at (490, 510), goes right to (790, 510), then down, left and back up,
// clockwise in 4 x 10 = 40 moves.
Samples::SampleScript DrawSquare(engine::Vector2 centre, float half) {
  return DrawPolyline({{centre.x - half, centre.y + half},
                       {centre.x + half, centre.y + half},
                       {centre.x + half, centre.y - half},
                       {centre.x - half, centre.y - half},
                       {centre.x - half, centre.y + half}},
                      10);
}

// Clockwise from the apex and back to it, 3 x 12 = 36 moves. The base and the height are both 2 *
// half, so the triangle is isosceles, not equilateral: with half 150 the base is 300 and each side
// about 335.
Samples::SampleScript DrawTriangle(engine::Vector2 centre, float half) {
  return DrawPolyline({{centre.x, centre.y + half},
                       {centre.x + half, centre.y - half},
                       {centre.x - half, centre.y - half},
                       {centre.x, centre.y + half}},
                      12);
}

void RegisterShapeScenes(Samples::SampleCatalog& catalog) {
  const engine::Vector2 c{640, 360};
  {
    // Each entry lives in a block of its own, because it is moved into the catalog at the end and
    // must not be used after that.
    Samples::SampleEntry e =
        MakeEntry("ShapeRecognizer", "The recognised shape, its confidence and the debug view of the result", BuildRecognizer);
    e.scripts.push_back({"smoke", DrawCircle(c, 150, true).Wait(0.2f), [](SampleChecks& k) {
                           // A missing text turns into an empty string, which differs from the
                           // expected one, so the check fails instead of reading an empty
                           // optional.
                           k.Equal(k.Probes().Text("Shape").value_or(""), std::string("Shape: Circle"), "shape");
                           k.Equal(k.Probes().Text("DebugShape").value_or(""), std::string("Shape: Circle"), "debug");
                         }});
    e.seen = {"Shape", "Confidence", "EnabledShapes"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("ShapeUnlockPuzzle", "Circle, triangle, square in order open the lock", BuildPuzzle);
    // The strokes follow the puzzle's default sequence, with a pause after each one. Reordering
    // them or dropping one no longer spells out that sequence.
    e.scripts.push_back({"smoke",
                         DrawCircle(c, 150, true).Wait(0.2f).Then(DrawTriangle(c, 150)).Wait(0.2f).Then(DrawSquare(c, 150)).Wait(
                             0.2f),
                         [](SampleChecks& k) {
                           // Compared as a whole, emoji and accents included, so the puzzle's
                           // success message and this literal have to change together.
                           k.Equal(k.Probes().Text("Hint").value_or(""), std::string("🎉 Mở khóa thành công! 🎉"), "solved");
                         }});
    e.seen = {"Slot", "Progress", "Hint"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("ShapeLearningGame", "Draw the named shape to score and level up", BuildLearning);
    e.scripts.push_back({"smoke", DrawCircle(c, 150, true).Wait(0.1f).Then(DrawSquare(c, 150)).Wait(0.1f),
                         [](SampleChecks& k) {
                           // Exactly one of the two strokes may count as right: a count of 0 or 2
                           // fails.
                           k.Equal(k.Probes().SoundCount("correct"), 1, "the target drawn once");
                           // The fallback is the failing value on purpose. With an empty string
                           // instead, a missing score text would differ from "Score: 0" and pass.
                           k.That(k.Probes().Text("Score").value_or("Score: 0") != "Score: 0", "points scored");
                         }});
    e.seen = {"TargetShape", "Instruction", "Level"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("SpellCasting", "A circle casts a fireball, a square a shield", BuildSpells);
    e.caption = true;  // nothing shows until a spell is cast
    e.scripts.push_back({"smoke", DrawCircle(c, 150, true).Wait(0.1f), [](SampleChecks& k) {
                           auto* s = k.Context().Runtime().FindFirst<G::Action::SpellCastingSystem>();
                           // The null test comes first, so a scene without the component fails the
                           // check instead of crashing it.
                           k.That(s && s->SpawnedEffects().size() == 1, "one fireball effect");
                           k.Equal(k.Probes().SoundCount("Fireball"), 1, "fireball sound");
                         }});
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Strokes
