// The chord scenes: a fighter whose chords are special moves, a piano and the basic sample.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "samples/input/gestures/ChordSamples.h"
#include "samples/input/gestures/SceneSupport.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::GestureScenes {

namespace {

using engine::Object;
using engine::Vector2;

// One read-out line of the status column.
engine::Handle<engine::UiText> Text(Samples::SampleContext& ctx, const char* name) { return engine::HandleOf(ctx.Status(name)); }

// The duration of 0.5 also sets how long a spawned copy exists, since SpawnEffect adds one second
// to it.
engine::Handle<Object> EffectTemplate(const char* name) {
  Object& effect = Object::CreateTemplate(name);
  effect.AddComponent<engine::ParticleSystem>().main.duration = 0.5f;
  return effect.GetHandle();
}

// The fighter the moves belong to: a figure standing on a floor below the move's name, with
// a controller that has one trigger (and state) per chord, and the point in front of its
// fists where the effects appear.
void AddFighterFigure(Object& fighter) {
  // Body and head are children of the fighter, so their positions are relative to it and they move
  // along with it.
  Object& body = Object::Create("FighterBody", fighter.Transform());
  body.Transform().SetLocalPosition(engine::Vector3(0, 1.0f, 0));
  body.Transform().SetLocalScale(engine::Vector3(0.8f, 1.0f, 0.8f));
  Samples::Paint(body, Samples::Role::Player, "capsule");
  Object& head = Object::Create("FighterHead", fighter.Transform());
  head.Transform().SetLocalPosition(engine::Vector3(0, 2.4f, 0));
  head.Transform().SetLocalScale(engine::Vector3(0.7f, 0.7f, 0.7f));
  Samples::Paint(head, Samples::Role::Player, "sphere");
  Samples::Block("FighterFloor", engine::Vector3(0, -0.1f, 0), engine::Vector3(8, 0.2f, 2), Samples::Role::Ground,
                 &fighter.Transform());
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "Fighter";
  controller->AddState(0, "Idle", 1.0f, true);
  // These names must equal the registered chord names, because MoveSequence passes the chord name
  // straight to SetTrigger. The state length of 0.5 matches the default ExecutionTime of a move,
  // so animation and move lock last equally long.
  for (const char* move : {"Hadouken", "Shoryuken", "Tatsumaki", "SuperCombo", "UltraCombo"}) {
    controller->AddTrigger(move);
    controller->AddState(0, move, 0.5f);
    controller->AddTransition(0, {{}, move, {{engine::AnimatorConditionMode::If, move, 0.0f}}, false, 1.0f});
    // The way back to Idle carries no condition, so no second trigger is needed to end a move.
    controller->AddTransition(0, {move, "Idle", {}, true, 1.0f});
  }
  fighter.AddComponent<engine::Animator>().SetController(controller);
}

// The detector and animator handles are not set here: the component finds both on its own object
// when it is created, and adds its audio source itself.
void BuildFighter(Samples::SampleContext& ctx) {
  // Low and left of the centre, clear of the move's name and the cooldown bar.
  Object& o = ctx.WorldObject("Fighter", engine::Vector3(-2.5f, -3.2f, 0));
  // Kept inactive while it is put together, so that the component starts with its moves, labels
  // and spawn point already filled in. Activating it earlier would run its setup on empty fields.
  o.SetActive(false);
  AddFighterFigure(o);
  Object& spawn = Object::Create("EffectSpawnPoint", o.Transform());
  spawn.Transform().SetLocalPosition(engine::Vector3(1.0f, 1.4f, 0));
  o.AddComponent<ChordDetectorInput>();
  auto& fighter = o.AddComponent<FightingGameChordExample>();
  // Leaves Effect empty and ExecutionTime at its default of 0.5 seconds.
  auto move = [](const char* name, int damage, float cooldown, const char* sound) {
    FightingGameChordExample::SpecialMove m;
    m.MoveName = name;
    m.Damage = damage;
    m.Cooldown = cooldown;
    m.Sound = Clip(sound);
    return m;
  };
  fighter._hadouken = move("Hadouken", 100, 1.0f, "hadouken");
  // The one move with an effect; the other four have an empty handle, and MoveSequence skips the
  // spawning for them.
  fighter._hadouken.Effect = EffectTemplate("Fireball");
  fighter._shoryuken = move("Shoryuken", 150, 1.5f, "shoryuken");
  fighter._tatsumaki = move("Tatsumaki", 120, 1.5f, "tatsumaki");
  // The spaced text is only the MoveName field. Lookup, trigger, cooldown and the name on screen
  // use the chord name SuperCombo.
  fighter._superCombo = move("Super Combo", 300, 3.0f, "superCombo");
  // Its 5 second cooldown equals the scale of the bar, so the bar drops to empty right after this
  // move if no other move is cooling.
  fighter._ultraCombo = move("Ultra Combo", 500, 5.0f, "ultraCombo");
  fighter._effectSpawnPoint = spawn.GetHandle();
  // The move's name and damage, two lines large in the middle of the screen.
  engine::UiText& moveName = ctx.Label("MoveName", 340, 400, 600, 130);
  moveName.fontSize = 44.0f;
  moveName.alignment = engine::TextAlignment::Center;
  moveName.color = Samples::RoleColor(Samples::Role::Selected);
  fighter._moveNameText = engine::HandleOf(moveName);
  fighter._comboCounterText = Text(ctx, "ComboCounter");
  fighter._damageText = Text(ctx, "Damage");
  fighter._cooldownBar = ImageBox(ctx, "CooldownBar", 40, 40, 400, 30);
  if (engine::UiImage* bar = fighter._cooldownBar.Get()) {
    bar->color = Samples::RoleColor(Samples::Role::Projectile);
    // The fighter only writes fillAmount, which shows on an image of the Filled type; the
    // horizontal method makes it run along the bar's width.
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
  }
  o.SetActive(true);
}

// The row the chords are played on: white keys across the middle of the screen, under the
// fingers (they catch no touches; the detector reads the fingers).
void PianoKeys(Samples::SampleContext& ctx) {
  // The row runs from x 64 to 1216, leaving equal margins on a 1280 wide screen, and from y 280 to
  // 440, so its middle is at 360, where PianoRow puts the fingers.
  engine::UiRect& row = ctx.Box("PianoKeys", 64, 280, 1152, 160, nullptr, false);
  constexpr int Keys = 12;
  const float width = 1152.0f / Keys;
  for (int i = 0; i < Keys; ++i) {
    // Each key has a 96 pixel slot and is drawn 92 wide, 2 pixels in from either side. Key 0
    // starts at 2 and key 1 at 98, measured from the row's left edge. The keys are a backdrop:
    // chords are matched by finger position, not by key number.
    engine::UiRect& key = ctx.Box("Key" + std::to_string(i), width * static_cast<float>(i) + 2.0f, 0, width - 4.0f, 160,
                                  &row.Transform(), false);
    Samples::Skin(key.Owner(), Samples::Sprites::Frame).raycastTarget = false;
  }
}

void BuildPiano(Samples::SampleContext& ctx) {
  PianoKeys(ctx);
  Object& o = ctx.WorldObject("Piano");
  // Inactive until the clips and labels are set, as with the fighter. The detector is added to the
  // same object because the piano looks for it there.
  o.SetActive(false);
  o.AddComponent<ChordDetectorInput>();
  auto& piano = o.AddComponent<MusicAppChordExample>();
  piano._cMajorChord = Clip("c_major");
  piano._dMinorChord = Clip("d_minor");
  piano._g7Chord = Clip("g7");
  piano._fMajorChord = Clip("f_major");
  piano._aMinorChord = Clip("a_minor");
  piano._noteParticlesPrefab = EffectTemplate("Notes");
  piano._chordNameText = Text(ctx, "ChordName");
  piano._scoreText = Text(ctx, "Score");
  piano._comboText = Text(ctx, "Combo");
  o.SetActive(true);
}

void BuildBasic(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("BasicChords");
  o.SetActive(false);
  auto& detector = o.AddComponent<ChordDetectorInput>();
  auto& basic = o.AddComponent<BasicChordExample>();
  // Assigned by hand because this sample, unlike the other two, does not look for a detector
  // itself. It must be set before activation, when the sample checks the handle and subscribes.
  basic._chordDetector = engine::HandleOf(detector);
  basic._chordNameText = Text(ctx, "ChordName");
  basic._fingerCountText = Text(ctx, "FingerCount");
  basic._statusText = Text(ctx, "Status");
  // The pad the chords are held on, behind the fingers: it takes the sample's idle and
  // detected colours.
  basic._backgroundPanel = ImageBox(ctx, "Background", 440, 250, 400, 260);
  // The pad covers x 440 to 840 and y 250 to 510, which takes in all the finger positions of this
  // scene's script.
  Samples::Skin(*basic._backgroundPanel.Get(), Samples::Sprites::Frame);
  basic._backgroundPanel.Get()->raycastTarget = false;  // the fingers land on the detector, not on the pad
  o.SetActive(true);
}

// Turns screen fractions into pixels of a 1280 by 720 screen, so a script can repeat the numbers
// given to RegisterChord: (0.4, 0.6) becomes (512, 432). On another screen size the pixels would
// no longer match those fractions.
std::vector<Vector2> Pixels(std::initializer_list<Vector2> fractions) {
  std::vector<Vector2> out;
  for (Vector2 f : fractions) out.emplace_back(f.x * 1280.0f, f.y * 720.0f);
  return out;
}

}  // namespace

// The fixed 360 is half of 720, matching the 0.5 height at which the piano registers its chords;
// an x of 0.2 becomes 256. It stands outside the unnamed namespace, so other source files can link
// to it.
std::vector<Vector2> PianoRow(std::initializer_list<float> xs) {
  std::vector<Vector2> out;
  for (float x : xs) out.emplace_back(x * 1280.0f, 360.0f);
  return out;
}

// Adds one catalog entry per sample, each with its builder, a scripted run and the checks on its
// result. The expected texts follow from the damage, score and layout numbers set elsewhere, so a
// change there must be carried over here.
void RegisterChordScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = Entry("FightingGameChords", "Hold finger chords for special moves; quick moves build a combo", BuildFighter);
    Samples::SampleScript s = ChordHold(Pixels({{0.4f, 0.6f}, {0.6f, 0.4f}}), 0.4f);
    // The half second pause lets the first move finish, since a chord played while a move runs is
    // dropped. It is also short enough to stay inside the 2 second combo window.
    s.Wait(0.5f).Then(ChordHold(Pixels({{0.5f, 0.7f}, {0.5f, 0.3f}}), 0.4f)).Wait(0.3f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().SoundCount("hadouken"), 1, "hadouken sounds");
                           c.Equal(c.Probes().SoundCount("shoryuken"), 1, "shoryuken sounds");
                           // Hadouken deals 100 and Shoryuken, as second hit, 150 * 1.2 = 180,
                           // which makes 280. A broken combo would give 250.
                           c.Equal(c.Probes().Text("Damage").value_or("<none>"), std::string("Total Damage: 280"), "total");
                         }});
    e.seen = {"FighterBody", "FighterHead", "FighterFloor", "CooldownBar"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Entry("PianoChords", "Hold three or four fingers on the row for a chord; quick chords score a combo", BuildPiano);
    // The same fractions as the registered C_Major chord, and below as G7.
    Samples::SampleScript s = ChordHold(PianoRow({0.2f, 0.4f, 0.6f}), 0.4f);
    // Past the first release's clearing of the name, still inside the combo window.
    s.Wait(1.0f).Then(ChordHold(PianoRow({0.6f, 0.75f, 0.3f, 0.45f}), 0.4f)).Wait(0.2f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().SoundCount("c_major"), 1, "C major");
                           c.Equal(c.Probes().SoundCount("g7"), 1, "G7");
                           // The first chord scores 1 * 100 and the second 2 * 100; had the combo
                           // window run out, the total would be 200.
                           c.Equal(c.Probes().Text("Score").value_or("<none>"), std::string("Score: 300"), "score");
                           c.Equal(c.Probes().Text("Combo").value_or("<none>"), std::string("Combo x2"), "combo");
                         }});
    e.seen = {"PianoKeys", "Score"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Entry("BasicChords", "Hold two or three fingers in a row, column, diagonal or triangle", BuildBasic);
    // Exactly the registered 2F-Horizontal layout on a 1280 by 720 screen: 200 pixels apart around
    // the centre (640, 360).
    Samples::SampleScript s = ChordHold({{540, 360}, {740, 360}}, 0.4f);
    // The registered triangle lies at (640, 260), (540, 410) and (740, 410) on that screen. These
    // points have the same shape with y 50 pixels greater, about 0.07 of the height and well below
    // the tolerance of 0.3.
    s.Wait(0.2f).Then(ChordHold({{640, 310}, {540, 460}, {740, 460}}, 0.4f)).Wait(0.2f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           // Read after the release, which works because HandleChordEnd resets the
                           // status and the panel but not the name or the finger count.
                           c.Equal(c.Probes().Text("ChordName").value_or("<none>"), std::string("Chord: 3F-Triangle"), "last chord");
                           // Two holds must give two detections, so a hold that fired more than
                           // once would fail here.
                           c.Equal(c.Context().Runtime().FindFirst<BasicChordExample>()->GetTotalChordsDetected(), 2, "chords");
                           c.Equal(c.Probes().Text("FingerCount").value_or("<none>"), std::string("Fingers: 3"), "fingers");
                           c.Equal(c.Probes().Text("Status").value_or("<none>"), std::string("Status: Idle"), "released");
                         }});
    e.seen = {"Background", "ChordName", "FingerCount"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::GestureScenes
