// The multi-stroke scenes: letters with trails, spells and commands, and a pattern recorder.
// Each scene's recogniser is fed by the TouchRouter on its object; every drawn stroke is a
// real finger stroke of the script.
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "input/gestures/TouchRouter.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/strokes/MultiStrokeSamples.h"
#include "samples/input/strokes/StrokeScenes.h"

namespace CoreModules::InputManagerSystem::Examples::Strokes {

namespace {

namespace M = CoreModules::InputManager::Examples::MultiStroke;
using engine::Object;
using engine::Vector2;
using Samples::SampleChecks;
using Samples::SampleContext;
using Samples::SampleScript;

// Two strokes, each a straight finger line, a few frames apart.
SampleScript TwoStrokes(Vector2 a1, Vector2 b1, Vector2 a2, Vector2 b2) {
  // The wait after the second stroke also keeps it apart from whatever a script chains on next,
  // such as the tap on Save.
  return DrawPolyline({a1, b1}, 18).WaitFrames(4).Then(DrawPolyline({a2, b2}, 18)).WaitFrames(4);
}

// Drawn around the screen centre (y up), 400 px tall.
SampleScript LetterT() { return TwoStrokes({440, 560}, {840, 560}, {640, 560}, {640, 160}); }
// The second stroke starts where the first one ended, at (500, 160): 400 px down, then 200 px to
// the right.
SampleScript LetterL() { return TwoStrokes({500, 560}, {500, 160}, {500, 160}, {700, 160}); }
// Both diagonals run downwards and cross at their midpoints, (640, 360).
SampleScript Cross() { return TwoStrokes({440, 560}, {840, 160}, {840, 560}, {440, 160}); }
SampleScript Chevron() { return TwoStrokes({440, 160}, {640, 560}, {640, 560}, {840, 160}); }
// The chevron turned upside down: the x values and the left-to-right order stay the same and only
// 560 and 160 change places.
SampleScript Vee() { return TwoStrokes({440, 560}, {640, 160}, {640, 160}, {840, 560}); }

// The recogniser and its router on one object, inactive while the samples are added; every
// recognition is noted for the checks.
Object& Recogniser(SampleContext& ctx, const char* name, M::MultiStrokeGestureRecognizer*& out) {
  ctx.InputManager();
  Object& o = ctx.WorldObject(name);
  // The builders fill in the samples' handles after adding them, so the object must not wake
  // before that. Each builder ends by setting it active itself.
  o.SetActive(false);
  out = &o.AddComponent<M::MultiStrokeGestureRecognizer>();
  // The confidence goes into the note's number and the pattern name into its text. Recognised()
  // collects the notes under this same key, so the two must change together. The lambda captures
  // nothing and so depends on no local of the builder.
  out->OnMultiStrokeRecognized() += [](const M::MultiStrokeData& d) { Samples::Note("Recognized", d.Confidence, d.PatternName); };
  o.AddComponent<TouchRouter>();
  return o;
}

void AddVisualizer(Object& o, M::MultiStrokeGestureRecognizer& r) {
  Object& line = Object::CreateTemplate("GestureTrail");
  InkStyle(line.AddComponent<engine::LineRenderer>(), 0.12f, engine::Color::white());  // the visualiser colours it
  auto& v = o.AddComponent<M::GestureVisualizer>();
  v._recognizer = engine::HandleOf(r);
  v._lineRendererPrefab = line.GetHandle();
}

// A two-line read-out ("Recognized: …" over "Confidence: …") under the status column.
engine::Handle<engine::UiText> StatusBlock(SampleContext& ctx, const std::string& name) {
  // The position comes from NextStatusY() at the moment of the call, so the builders add their
  // single status lines first and this block after them.
  return TextBlock(ctx, name, 8, ctx.NextStatusY() - 40, SampleContext::StatusWidth, 70);
}

void BuildLetters(SampleContext& ctx) {
  M::MultiStrokeGestureRecognizer* r = nullptr;
  Object& o = Recogniser(ctx, "Letters", r);
  auto& basic = o.AddComponent<M::BasicMultiStrokeExample>();
  basic._recognizer = engine::HandleOf(*r);
  basic._instructionText = engine::HandleOf(ctx.Status("Instruction", "Draw a T or an L in two strokes"));
  basic._statusText = StatusBlock(ctx, "Status");
  AddVisualizer(o, *r);
  o.SetActive(true);
}

// The spell and command controllers share one recogniser, so the script can draw a spell and then
// a command on the same object, and the checks can tell whether each controller took only its own.
void BuildSpells(SampleContext& ctx) {
  M::MultiStrokeGestureRecognizer* r = nullptr;
  Object& o = Recogniser(ctx, "Spells", r);
  auto& spells = o.AddComponent<M::SpellCastingController>();
  spells._recognizer = engine::HandleOf(*r);
  spells._fireballEffect = EffectTemplate("FireballEffect", Samples::Role::Projectile, "sphere", {1.2f, 1.2f, 1.2f});
  spells._healEffect = EffectTemplate("HealEffect", Samples::Role::Highlight, "sphere", {1.2f, 1.2f, 1.2f});
  // The smoke check compares the fireball's x with the 2.0 given here.
  spells._castPoint = ctx.WorldObject("CastPoint", {2.0f, 1.0f, 0.0f}).GetHandle();
  o.AddComponent<M::CommandGestureController>()._recognizer = engine::HandleOf(*r);
  AddVisualizer(o, *r);
  o.SetActive(true);
}

void BuildRecorder(SampleContext& ctx) {
  M::MultiStrokeGestureRecognizer* r = nullptr;
  Object& o = Recogniser(ctx, "Recorder", r);
  auto& rec = o.AddComponent<M::PatternRecorder>();
  rec._recognizer = engine::HandleOf(*r);
  rec._statusText = engine::HandleOf(ctx.Status("RecorderStatus"));
  // The smoke check looks for a pattern of this name after the save, so the preset text and the
  // check must agree.
  rec._patternNameInput = engine::HandleOf(ctx.Status("PatternName", "Vee"));
  // The script saves by tapping (1160, 650), which is 60 to the right of and 30 above the position
  // given here. Moving the button means moving that tap too.
  rec._saveButton = Button(ctx, "Save", 1100, 620);
  rec._clearButton = Button(ctx, "Clear", 1100, 540);
  auto& basic = o.AddComponent<M::BasicMultiStrokeExample>();
  basic._recognizer = engine::HandleOf(*r);
  basic._statusText = StatusBlock(ctx, "Status");
  AddVisualizer(o, *r);
  o.SetActive(true);
}

// The checks test the returned pointer before they use it, so a missing component shows up as a
// failed check and not as a crash.
template <class T>
T* Find(SampleChecks& k) {
  return k.Context().Runtime().FindFirst<T>();
}

// Joins the names in the order they were noted, for example "Letter_T,Letter_L", and gives an
// empty string when nothing matched. The checks compare the whole string, so an extra, missing or
// swapped match fails them.
std::string Recognised(SampleChecks& k) {
  std::string names;
  for (const auto& e : k.Probes().All("Recognized")) names += (names.empty() ? "" : ",") + e.text;
  return names;
}

}  // namespace

// The drawn strokes of these scenes, for the tests.
SampleScript MultiStrokeLetterT() { return LetterT(); }
SampleScript MultiStrokeVee() { return Vee(); }

void RegisterMultiStrokeScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry l = MakeEntry("MultiStrokeLetters", "A T and an L drawn in two strokes each, with trails", BuildLetters);
  l.scripts.push_back({"smoke", LetterT().Wait(1.2f).Then(LetterL()), [](SampleChecks& k) {
                         k.Equal(Recognised(k), std::string("Letter_T,Letter_L"), "letters");
                         // Only the start is compared, as the confidence figure may vary. Finding
                         // Letter_L here also shows that the second match replaced the text of the
                         // first.
                         k.That(k.Probes().Text("Status").value_or("").starts_with("Recognized: Letter_L\nConfidence: "),
                                "status line");
                       }});
  l.seen = {"Instruction", "Status"};
  catalog.Add(std::move(l));

  Samples::SampleEntry s = MakeEntry("MultiStrokeSpells", "A fireball X and a move chevron in two strokes", BuildSpells);
  // The last wait outlasts the second after which the trails are cleared; with a wait shorter than
  // that, the check for empty trails would run too early.
  s.scripts.push_back({"smoke", Cross().Wait(0.5f).Then(Chevron()).Wait(1.2f), [](SampleChecks& k) {
                         k.Equal(Recognised(k), std::string("Fireball,Move"), "spell, then command");
                         auto* spells = Find<M::SpellCastingController>(k);
                         // The pointer stays null unless exactly one copy was spawned, so the
                         // first element is read only when it exists, and a Move that also spawned
                         // something would fail the next check.
                         const Object* fire = spells && spells->Spawned().size() == 1 ? spells->Spawned()[0].Get() : nullptr;
                         k.That(fire && fire->Name() == "FireballEffect", "one fireball");
                         if (fire) k.Near(fire->Transform().position().x, 2.0f, 1e-5f, "at the cast point");
                         auto* commands = Find<M::CommandGestureController>(k);
                         // Without a controller the empty string is compared, which differs from
                         // "Move", so the check fails in that case too.
                         k.Equal(commands ? commands->LastCommand() : std::string(), std::string("Move"), "command");
                         auto* v = Find<M::GestureVisualizer>(k);
                         k.That(v && v->ActiveTrails().empty(), "trails cleared a second after the match");
                       }});
  s.seen = {"FireballEffectLook"};
  catalog.Add(std::move(s));

  Samples::SampleEntry p = MakeEntry("PatternRecorder", "Strokes recorded while matching is off, saved as a pattern", BuildRecorder);
  // The same shape is drawn twice. The first drawing is only recorded, the tap saves it, and the
  // second is matched against the new pattern, so exactly one "Vee" is expected; two would mean
  // that the recording itself was matched.
  p.scripts.push_back({"smoke", Vee().Tap({1160, 650}).Wait(0.3f).Then(Vee()).Wait(0.2f), [](SampleChecks& k) {
                         k.Equal(Recognised(k), std::string("Vee"), "the saved pattern is matched, the recording was not");
                         auto* r = Find<M::MultiStrokeGestureRecognizer>(k);
                         k.That(r && r->IsRecognitionEnabled() && !r->IsCollectOnly(), "matching is back on");
                         // One fitting pattern is enough, and later ones can't undo it. Asking for
                         // two strokes shows that both lines of the recording were stored, not
                         // just the last.
                         bool saved = false;
                         if (r)
                           for (const auto& pattern : r->GetAllPatterns()) saved |= pattern.Name == "Vee" && pattern.Strokes.size() == 2;
                         k.That(saved, "a two-stroke pattern named Vee");
                       }});
  p.seen = {"Save", "Clear", "PatternName", "RecorderStatus"};
  catalog.Add(std::move(p));
}

}  // namespace CoreModules::InputManagerSystem::Examples::Strokes
