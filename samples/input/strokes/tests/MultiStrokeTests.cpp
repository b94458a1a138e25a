// The multi-stroke samples on one recogniser: letters, spells, commands, trails and the
// recorder, through real strokes and through strokes handed to the recogniser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "samples/input/strokes/MultiStrokeSamples.h"
#include "samples/input/strokes/tests/StrokesTestScene.h"

namespace {

using namespace CoreModules::InputManager::Examples::MultiStroke;
namespace S = CoreModules::InputManagerSystem::Examples::Strokes;
using strokestest::Scene;
using strokestest::Vector2;

// Gathers the names of the matches noted so far in this scene, in order. Nothing is cleared
// between calls, so a later expectation has to include earlier matches.
std::vector<std::string> Recognised(Scene& scene) {
  std::vector<std::string> names;
  for (const auto& e : scene.Probes().All("Recognized")) names.push_back(e.text);
  return names;
}

// Both ends are included, so n points leave n - 1 gaps: five points from (0, 100) to (100, 0) are
// 25 apart on each axis. One point would make that divisor 0 and gives the start alone; zero or a
// negative number gives an empty list.
TEST(MultiStrokeSamplesTest, GenerateLineSpacesPointsEvenlyAndNeverDividesByZero) {
  struct Case {
    int n;
    std::vector<Vector2> points;
  };
  const Case cases[] = {
      {-1, {}}, {0, {}}, {1, {{0, 100}}}, {2, {{0, 100}, {100, 0}}}, {5, {{0, 100}, {25, 75}, {50, 50}, {75, 25}, {100, 0}}}};
  for (const Case& c : cases) {
    const auto got = GenerateLine({0, 100}, {100, 0}, c.n);
    // The lengths must agree before the loop, which indexes both lists by the same number.
    ASSERT_EQ(got.size(), c.points.size()) << c.n;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_LT(Vector2::Distance(got[i], c.points[i]), 1e-4f) << c.n;
  }
}

// The trails turn green at the match and are removed one second later: both are still there after
// 0.9 s and gone after 1.1 s.
TEST(BasicMultiStrokeExampleTest, ATDrawnInTwoStrokesIsRecognisedAndItsGreenTrailsGoASecondLater) {
  Scene scene("MultiStrokeLetters");
  EXPECT_EQ(scene.Text("Status"), "Ready. Draw 'T' or 'L'.");
  auto& trails = scene.Find<GestureVisualizer>();
  scene.Play(S::MultiStrokeLetterT());
  EXPECT_EQ(Recognised(scene), (std::vector<std::string>{"Letter_T"}));
  EXPECT_TRUE(scene.Text("Status").starts_with("Recognized: Letter_T\nConfidence: ")) << scene.Text("Status");
  ASSERT_EQ(trails.ActiveTrails().size(), 2u) << "a trail per stroke";
  for (const auto& h : trails.ActiveTrails()) {
    ASSERT_NE(h.Get(), nullptr);
    EXPECT_TRUE(h.Get()->style.startColor == engine::Color(0, 1, 0, 1));
    // More than ten points shows that the trail followed the drawn stroke and does not just join
    // its ends.
    EXPECT_GT(h.Get()->PositionCount(), 10);
  }
  scene.Seconds(0.9f);
  EXPECT_EQ(trails.ActiveTrails().size(), 2u);
  scene.Seconds(0.2f);
  EXPECT_TRUE(trails.ActiveTrails().empty());
  scene.ExpectClean();
}

// Mixes strokes handed straight to the recogniser with a real drag. The trails are tied to
// drawing, and the first part needs exact points to reach full confidence.
TEST(BasicMultiStrokeExampleTest, ThePatternsOwnStrokesOneStrokeAndATimeOut) {
  Scene scene("MultiStrokeLetters");
  auto& r = scene.Find<MultiStrokeGestureRecognizer>();
  auto& trails = scene.Find<GestureVisualizer>();
  std::vector<MultiStrokeData> seen;
  // Collects each match, so the test can show that the lone stroke further down adds none.
  r.OnMultiStrokeRecognized() += [&](const MultiStrokeData& d) { seen.push_back(d); };
  // The T pattern's own strokes, in order: the T with full confidence.
  r.AddStroke(GenerateLine({0, 100}, {100, 100}, 10), 0);
  EXPECT_EQ(scene.Text("Status"), "Ready. Draw 'T' or 'L'.") << "the first stroke comes only as the start";
  r.AddStroke(GenerateLine({50, 100}, {50, 0}, 10), 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].PatternName, "Letter_T");
  // Points equal to the pattern's own give a confidence of 1, which the status shows as 100.0 %.
  EXPECT_NEAR(seen[0].Confidence, 1.0f, 1e-4f);
  EXPECT_EQ(scene.Text("Status"), "Recognized: Letter_T\nConfidence: 100.0 %");
  scene.Seconds(1.1f);  // the match's delayed clear would take a trail started before it
  // One stroke never matches a two-stroke pattern; its gesture times out.
  scene.Play(Samples::SampleScript().Drag({300, 500}, {700, 500}, 0.3f));
  ASSERT_EQ(trails.ActiveTrails().size(), 1u);
  scene.Seconds(1.6f);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(scene.Text("Status"), "Timeout! Try drawing faster.");
  // The trail is still there because the time-out removes it with a delay of half a second. The
  // wait before this has to end inside that half second, after the time-out but before the
  // removal.
  ASSERT_EQ(trails.ActiveTrails().size(), 1u);
  EXPECT_TRUE(trails.ActiveTrails()[0].Get()->style.startColor == engine::Color(1, 0, 0, 1)) << "red on time-out";
  scene.Seconds(0.55f);
  EXPECT_TRUE(trails.ActiveTrails().empty()) << "gone half a second later";
  // A second stroke added within the delay shows its number.
  r.AddStroke(GenerateLine({0, 0}, {40, 100}, 10), 0);
  r.AddStroke(GenerateLine({60, 0}, {100, 100}, 10), 0);
  EXPECT_EQ(scene.Text("Status"), "Stroke 2 added...");
  scene.ExpectClean();
}

// Plays the script registered with the sample, so the sample's own run and this test cannot drift
// apart. Both controllers hear both matches: the move must spawn no spell, which leaves one
// effect, and the fireball must not end up as the last command.
TEST(SpellCastingControllerTest, AnXCastsAFireballAtTheCastPointAndAChevronIsAMoveCommand) {
  Scene scene("MultiStrokeSpells");
  const auto* entry = scene.Run().Entry().FindScript("smoke");
  ASSERT_NE(entry, nullptr);
  scene.Play(entry->script);
  EXPECT_EQ(Recognised(scene), (std::vector<std::string>{"Fireball", "Move"}));
  auto& spells = scene.Find<SpellCastingController>();
  ASSERT_EQ(spells.Spawned().size(), 1u);
  EXPECT_EQ(spells.Spawned()[0].Get()->Name(), "FireballEffect");
  EXPECT_EQ(scene.Find<CommandGestureController>().LastCommand(), "Move");
  scene.ExpectClean();
}

// Calls both controllers directly with records that hold only a pattern name, so no drawing or
// matching is involved.
TEST(SpellCastingControllerTest, OnlyFireballAndHealSpawnAndOnlyMoveAndStopAreCommands) {
  Scene scene("MultiStrokeSpells");
  auto& spells = scene.Find<SpellCastingController>();
  auto& commands = scene.Find<CommandGestureController>();
  struct Case {
    const char* name;
    const char* spawned;  // null: nothing
    const char* command;  // the last command afterwards
  };
  const Case cases[] = {{"Fireball", "FireballEffect", ""}, {"Heal", "HealEffect", ""},       {"Letter_T", nullptr, ""},
                        {"Stop", nullptr, "Stop"},           {"Move", nullptr, "Move"},         {"Other", nullptr, "Move"}};
  // The cases share one scene and build on each other: the last command is kept, so "Other" still
  // finds "Move". Effects add up too, and each case is compared with the count just before it.
  for (const Case& c : cases) {
    const std::size_t before = spells.Spawned().size();
    MultiStrokeData d;
    d.PatternName = c.name;
    spells.CastSpell(d);
    commands.ExecuteCommand(d);
    if (c.spawned) {
      ASSERT_EQ(spells.Spawned().size(), before + 1) << c.name;
      const engine::Object* o = spells.Spawned().back().Get();
      EXPECT_EQ(o->Name(), c.spawned);
      EXPECT_NEAR(o->Transform().position().x, 2.0f, 1e-5f) << "at the cast point";
      // Without a parent the effect stays where it was cast when the caster moves.
      EXPECT_EQ(o->Transform().parent(), nullptr);
    } else {
      EXPECT_EQ(spells.Spawned().size(), before) << c.name;
    }
    EXPECT_EQ(commands.LastCommand(), c.command) << c.name;
  }
  // Without a cast point the spell appears at the sample's own object; without a template, nothing.
  spells._castPoint = {};
  // With its template emptied, Heal must leave the number of effects unchanged, while Fireball
  // still has its own template and appears at the controller's position.
  spells._healEffect = {};
  MultiStrokeData fire;
  fire.PatternName = "Fireball";
  spells.CastSpell(fire);
  EXPECT_NEAR(spells.Spawned().back().Get()->Transform().position().x, spells.Transform().position().x, 1e-5f);
  const std::size_t count = spells.Spawned().size();
  MultiStrokeData heal;
  heal.PatternName = "Heal";
  spells.CastSpell(heal);
  EXPECT_EQ(spells.Spawned().size(), count);
  scene.ExpectClean();
}

// Recording depends on two switches of the recogniser: matching is off and collecting is on.
// Saving turns both the other way, so the same shape drawn again is matched against the pattern
// just saved.
TEST(PatternRecorderTest, StrokesCollectedWhileMatchingIsOffBecomeAPatternThatIsThenRecognised) {
  Scene scene("PatternRecorder");
  auto& rec = scene.Find<PatternRecorder>();
  auto& r = scene.Find<MultiStrokeGestureRecognizer>();
  EXPECT_EQ(scene.Text("RecorderStatus"), "Ready to record. Draw strokes...");
  EXPECT_FALSE(r.IsRecognitionEnabled());
  EXPECT_TRUE(r.IsCollectOnly());
  scene.Play(S::MultiStrokeVee());
  EXPECT_TRUE(Recognised(scene).empty()) << "nothing is matched while recording";
  // The recogniser reports a gesture's first stroke only as its start, so a recorder listening for
  // added strokes alone would hold one stroke here.
  ASSERT_EQ(rec.RecordedStrokes().size(), 2u) << "both strokes, the first one too";
  EXPECT_EQ(scene.Text("RecorderStatus"), "Recorded stroke 2.");
  EXPECT_EQ(scene.Text("Status"), "Stroke 2 added...") << "the other samples see the strokes as well";
  // Saved at once, within the stroke delay: the recorded strokes are no gesture to go on with.
  scene.Play(Samples::SampleScript().Tap({1160, 650}));
  EXPECT_EQ(scene.Text("RecorderStatus"), "Saved 'Vee'. Recognition enabled for testing.");
  EXPECT_TRUE(rec.RecordedStrokes().empty());
  EXPECT_TRUE(r.IsRecognitionEnabled());
  EXPECT_FALSE(r.IsCollectOnly());
  // If the recorded strokes were still an open gesture, these two would be added as the third and
  // fourth and would not match a pattern of two strokes.
  scene.Play(S::MultiStrokeVee());
  EXPECT_EQ(Recognised(scene), (std::vector<std::string>{"Vee"}));
  EXPECT_TRUE(scene.Text("Status").starts_with("Recognized: Vee")) << scene.Text("Status");
  scene.ExpectClean();
}

// The rows run in order on one recorder. The refused empty name keeps its two strokes, the next
// row saves them as Hat, and the third finds nothing left to save.
TEST(PatternRecorderTest, NameAndRecordingErrorsClearingAndTheDefaultName) {
  Scene scene("PatternRecorder");
  auto& rec = scene.Find<PatternRecorder>();
  auto& r = scene.Find<MultiStrokeGestureRecognizer>();
  engine::UiText* name = rec._patternNameInput.Get();
  ASSERT_NE(name, nullptr);
  auto draw = [&] {
    r.AddStroke(GenerateLine({0, 0}, {50, 100}, 10), 0);
    r.AddStroke(GenerateLine({50, 100}, {100, 0}, 10), 0);
  };
  struct Case {
    const char* what;
    bool drawFirst;
    const char* name;  // null: no input field
    const char* status;
    std::size_t keptStrokes;
  };
  const Case cases[] = {
      {"empty name", true, "", "Error: Please enter a pattern name.", 2},
      {"then named", false, "Hat", "Saved 'Hat'. Recognition enabled for testing.", 0},
      {"saved again at once", false, "Hat", "Error: No strokes recorded.", 0},
      {"no input field", true, nullptr, "Saved 'NewPattern'. Recognition enabled for testing.", 0},
  };
  for (const Case& c : cases) {
    // A successful save turned matching on, so a row that draws first has to put the recogniser
    // back into recording.
    if (c.drawFirst) {
      r.SetRecognitionEnabled(false);
      r.SetCollectOnly(true);
      draw();
    }
    // A null name empties the handle of the input field, and the recorder falls back to its
    // default name. No later row could use the field again, so this row has to stay last.
    if (c.name)
      name->text = c.name;
    else
      rec._patternNameInput = {};
    rec.SavePattern();
    EXPECT_EQ(scene.Text("RecorderStatus"), c.status) << c.what;
    EXPECT_EQ(rec.RecordedStrokes().size(), c.keptStrokes) << c.what;
  }
  int hats = 0;
  // The conditional takes in the whole "or", so a pattern with either name adds 1. A total of 2
  // also shows that the refused second save of Hat added no copy.
  for (const auto& p : r.GetAllPatterns()) hats += p.Name == "Hat" || p.Name == "NewPattern" ? 1 : 0;
  EXPECT_EQ(hats, 2);
  // Clearing drops the recording and the recogniser's gesture under way.
  r.SetCollectOnly(true);
  r.AddStroke(GenerateLine({0, 0}, {100, 0}, 10), 0);
  ASSERT_EQ(rec.RecordedStrokes().size(), 1u);
  rec.ClearRecording();
  EXPECT_TRUE(rec.RecordedStrokes().empty());
  // The recogniser's own count must drop too, or the cleared stroke would become the first stroke
  // of the next gesture.
  EXPECT_EQ(r.GetCurrentStrokeCount(), 0);
  EXPECT_EQ(scene.Text("RecorderStatus"), "Cleared. Ready to record.");
  scene.ExpectClean();
}

}  // namespace
