// The shape samples: the display's colours and switches, the debug view, the unlock puzzle's
// retries, the learning game's scoring and levels, and the spells' mana and cooldowns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "samples/input/strokes/ShapeSamples.h"
#include "samples/input/strokes/tests/StrokesTestScene.h"

namespace {

using namespace CoreModules::InputManager::Examples::Gestures;
using CoreModules::InputManagerSystem::Examples::Strokes::DrawCircle;
using CoreModules::InputManagerSystem::Examples::Strokes::DrawSquare;
using CoreModules::InputManagerSystem::Examples::Strokes::DrawTriangle;
using strokestest::Scene;
using strokestest::Vector2;

// Checks the samples that react to recognised shapes: two result views, an unlock puzzle, a
// learning game and a spell caster. Some tests draw circles, squares and triangles through real
// touches, so the recogniser supplies the result. Others pass a ready-made ShapeMatchResult
// straight to HandleShapeDetected, which lets them set the confidence to the exact value of a
// limit. Outcomes are read from on-screen texts, colours, counters and sound probes, and simulated
// time is advanced wherever a wait, a cooldown or a clock matters.
constexpr engine::Color kGreen{0, 1, 0, 1};
// The fractions are 235/255 and 4/255. Colours are compared with EXPECT_EQ, so these constants
// have to match what the samples set.
constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

// Builds a result without any drawing. The default centre, size and point count reappear word for
// word in the DebugProperties check, so changing them here changes that expected text too.
ShapeMatchResult Shape(ShapeType type, float confidence, Vector2 centre = {640, 360}) {
  ShapeMatchResult r;
  r.ShapeType = type;
  r.Confidence = confidence;
  r.Center = centre;
  r.Size = {300, 200};
  r.PointCount = 64;
  r.DrawTime = 1.25f;
  return r;
}

engine::Color TextColour(Scene& scene, const char* name) { return scene.Named(name)->GetComponent<engine::UiText>()->color; }

TEST(ShapeRecognizerSceneTest, DrawnShapesAreNamedInBothViews) {
  Scene scene("ShapeRecognizer");
  EXPECT_EQ(scene.Text("Shape"), "Shape: Vẽ một hình...");
  auto* icon = scene.Named("ShapeIcon")->GetComponent<engine::UiImage>();
  EXPECT_FALSE(icon->Enabled());
  auto& debug = scene.Find<Utilities::ShapeDebugVisualizer>();
  EXPECT_TRUE(debug.DebugShapes().empty()) << "nothing drawn before a result";
  struct Case {
    Samples::SampleScript script;
    std::string name, sprite;
  };
  // One scene serves all three drawings in turn, so each pass also shows that the new result
  // replaces the name and sprite of the one before.
  for (const Case& c : {Case{DrawCircle({640, 360}, 150, true), "Circle", "icon_circle"},
                        Case{DrawSquare({640, 360}, 150), "Square", "icon_square"},
                        Case{DrawTriangle({640, 360}, 150), "Triangle", "icon_triangle"}}) {
    scene.Play(c.script);
    EXPECT_EQ(scene.Text("Shape"), "Shape: " + c.name);
    EXPECT_EQ(scene.Text("DebugShape"), "Shape: " + c.name);
    EXPECT_TRUE(icon->Enabled());
    EXPECT_EQ(icon->sprite, c.sprite);
  }
  // Three results were handled but two objects remain: the view replaces its drawing for each
  // result and does not pile them up.
  EXPECT_EQ(debug.DebugShapes().size(), 2u);
  debug.ClearVisualization();
  EXPECT_TRUE(debug.DebugShapes().empty());
  // The cleared texts have a form of their own, "0%" without a decimal or a space, unlike the
  // "50.0 %" of a live result.
  EXPECT_EQ(scene.Text("DebugConfidence"), "Confidence: 0%");
  EXPECT_EQ(scene.Text("DebugDrawTime"), "Draw Time: 0s");
  scene.ExpectClean();
}

TEST(ShapeRecognizerSceneTest, ConfidenceColoursSwitchesAndTheAcceptanceList) {
  Scene scene("ShapeRecognizer");
  auto& basic = scene.Find<BasicShapeRecognizerExample>();
  auto& debug = scene.Find<Utilities::ShapeDebugVisualizer>();
  struct Case {
    float c;
    engine::Color basic, debug;
  };
  // The two views do not share their limits. At 0.72 the basic view is still yellow while the
  // debug view is already red; at 0.75 both are yellow. Keep that case when changing either limit,
  // as it is the one that tells them apart.
  for (const Case& c : {Case{0.9f, kGreen, kGreen}, Case{0.75f, kYellow, kYellow}, Case{0.72f, kYellow, kRed},
                        Case{0.5f, kRed, kRed}}) {
    basic.HandleShapeDetected(Shape(ShapeType::Square, c.c));
    debug.HandleShapeDetected(Shape(ShapeType::Square, c.c));
    EXPECT_EQ(TextColour(scene, "Confidence"), c.basic) << c.c;
    EXPECT_EQ(TextColour(scene, "DebugConfidence"), c.debug) << c.c;
  }
  // The texts still hold the last case of the loop, 0.5, which the basic view prints without a
  // decimal and the debug view with one.
  EXPECT_EQ(scene.Text("Confidence"), "Confidence: 50 %");
  EXPECT_EQ(scene.Text("DebugConfidence"), "Confidence: 50.0 %");
  EXPECT_EQ(scene.Text("DebugProperties"), "Center: (640, 360)\nSize: (300, 200)\nRotation: 0.0°\nPoints: 64");
  auto& recogniser = scene.Find<ShapeRecognizerInput>();
  // These three types have no switch of their own, so turning them off must leave the four
  // detection flags alone.
  for (ShapeType other : {ShapeType::Line, ShapeType::Custom, ShapeType::Unknown}) basic.SetShapeDetection(other, false);
  EXPECT_TRUE(recogniser.DetectCircles() && recogniser.DetectSquares() && recogniser.DetectRectangles() &&
              recogniser.DetectTriangles());
  basic.SetShapeDetection(ShapeType::Rectangle, false);
  // The list of enabled shapes is read after one more frame, not straight after the switch.
  scene.Step();
  EXPECT_EQ(scene.Text("EnabledShapes"), "Enabled Shapes:\n✓ Circle\n✓ Square\n✗ Rectangle\n✓ Triangle\n");
}

TEST(ShapeUnlockPuzzleTest, TheSequenceSolvesThePuzzleThroughDrawnShapes) {
  Scene scene("ShapeUnlockPuzzle");
  auto& puzzle = scene.Find<Puzzle::ShapeUnlockPuzzle>();
  EXPECT_EQ(scene.Text("Hint"), "Vẽ 3 hình theo thứ tự để mở khóa!");
  ASSERT_EQ(puzzle.Slots().size(), 3u);
  scene.Play(DrawCircle({640, 360}, 150, true));
  EXPECT_EQ(scene.Text("Hint"), "Đúng rồi! Tiếp tục vẽ hình thứ 2...");
  EXPECT_EQ(puzzle.Slots()[0].Get()->color, kGreen);
  // The scene's sequence is circle, triangle, square; the drawings have to keep this order.
  scene.Play(DrawTriangle({640, 360}, 150));
  scene.Play(DrawSquare({640, 360}, 150));
  EXPECT_TRUE(puzzle.IsSolved());
  EXPECT_EQ(scene.Text("Progress"), "Progress: 3/3");
  EXPECT_EQ(scene.Probes().SoundCount("unlock"), 1);
  // Once solved, the puzzle ignores further shapes, so the progress neither grows nor starts
  // again.
  puzzle.HandleShapeDetected(Shape(ShapeType::Circle, 1.0f));
  EXPECT_EQ(scene.Text("Progress"), "Progress: 3/3");
  scene.ExpectClean();
}

TEST(ShapeUnlockPuzzleTest, RetriesConfidenceAndRestarts) {
  struct Case {
    int maxRetries;
    bool allowRetry;
    std::vector<std::string> hints;  // after each of three wrong shapes
    bool failed;
  };
  // A limit of 3 allows two more tries after the first mistake and fails on the third. 0 means no
  // limit and shows ∞. A negative limit fails at the first mistake, and the later shapes leave the
  // hint as it is. With retries switched off the limit is not used up: each mistake starts the
  // sequence again and the puzzle never fails.
  const std::vector<Case> cases = {
      {3, true, {"Sai rồi! Thử lại nhé. (Còn 2 lần)", "Sai rồi! Thử lại nhé. (Còn 1 lần)", "Hết lượt thử! Puzzle failed."}, true},
      {0, true, {"Sai rồi! Thử lại nhé. (Còn ∞ lần)", "Sai rồi! Thử lại nhé. (Còn ∞ lần)", "Sai rồi! Thử lại nhé. (Còn ∞ lần)"}, false},
      {-1, true, {"Hết lượt thử! Puzzle failed.", "Hết lượt thử! Puzzle failed.", "Hết lượt thử! Puzzle failed."}, true},
      {3, false, {"Sai rồi! Bắt đầu lại!", "Sai rồi! Bắt đầu lại!", "Sai rồi! Bắt đầu lại!"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxRetries);
    Scene scene("ShapeUnlockPuzzle");
    auto& puzzle = scene.Find<Puzzle::ShapeUnlockPuzzle>();
    puzzle._maxRetries = c.maxRetries;
    puzzle._allowRetry = c.allowRetry;
    // The reset comes after both settings, so each case starts from the first slot under its own
    // limits.
    puzzle.ResetPuzzle();
    for (const std::string& hint : c.hints) {
      // Every mistake sends the puzzle back to the first slot, so the circle is right again in
      // each round and one round costs exactly one try.
      puzzle.HandleShapeDetected(Shape(ShapeType::Circle, 0.75f));  // right, at exactly the minimum
      puzzle.HandleShapeDetected(Shape(ShapeType::Rectangle, 0.9f));
      EXPECT_EQ(scene.Text("Hint"), hint);
    }
    EXPECT_EQ(puzzle.IsFailed(), c.failed);
    if (!c.failed) {
      EXPECT_EQ(puzzle.Slots()[0].Get()->color, (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "a restart greys the slots";
      EXPECT_EQ(scene.Text("Progress"), "Progress: 0/3");
    }
  }
  Scene scene("ShapeUnlockPuzzle");
  auto& puzzle = scene.Find<Puzzle::ShapeUnlockPuzzle>();
  // One hundredth under the minimum, the right shape is neither accepted nor treated as a mistake:
  // the hint asks for more care and the progress stays at 0.
  puzzle.HandleShapeDetected(Shape(ShapeType::Circle, 0.74f));
  EXPECT_EQ(scene.Text("Hint"), "Shape chưa chuẩn (74 %). Vẽ cẩn thận hơn!");
  EXPECT_EQ(scene.Text("Progress"), "Progress: 0/3");
  puzzle.SetSequence({});
  puzzle.HandleShapeDetected(Shape(ShapeType::Circle, 1.0f));
  EXPECT_FALSE(puzzle.IsSolved()) << "an empty sequence is refused, not solved at once";
}

TEST(ShapeLearningGameTest, ScoringAndLevelUp) {
  Scene scene("ShapeLearningGame");
  auto& game = scene.Find<Educational::ShapeLearningGame>();
  // The game picks the target itself, so the test reads it and checks just that it belongs to the
  // first level's two shapes.
  const ShapeType target = game.CurrentTarget();
  ASSERT_TRUE(target == ShapeType::Circle || target == ShapeType::Square);
  EXPECT_EQ(scene.Text("Instruction"), "Vẽ hình: " + Educational::ShapeLearningGame::GetShapeNameVN(target));
  game.SetTimeRemaining(15.0f);
  // The 0.9 confidence gives 100 + 45, as in the check without a time limit at the end of the next
  // test. Having 15 of the 30 s left adds 25 more, 170 in all.
  EXPECT_EQ(game.CalculatePoints(0.9f), 170);
  game.HandleShapeDetected(Shape(target, 0.7f));  // exactly the minimum: judged
  EXPECT_EQ(game.CorrectInLevel(), 1);
  // Just under the minimum, the shape brings a hint and the count stays at 1.
  game.HandleShapeDetected(Shape(target, 0.69f));
  EXPECT_EQ(game.CorrectInLevel(), 1);
  EXPECT_EQ(scene.Text("Feedback"), "Gần đúng rồi! Thử vẽ cẩn thận hơn nhé. (69 %)");
  // Four more correct shapes bring the count to five, which ends the level. The target is read
  // afresh each time because it may change between answers.
  for (int i = 0; i < 4; ++i) game.HandleShapeDetected(Shape(game.CurrentTarget(), 0.96f));
  EXPECT_EQ(game.Level(), 2);
  EXPECT_EQ(scene.Text("Feedback"), "🎉 Lên Level 2! 🎉");
  // The count of correct shapes starts again at 0 with the new level.
  EXPECT_EQ(scene.Text("Level"), "Level: 2 (0/5)");
  // The level-up message stays for about 3 s before the next challenge replaces it, so the wait
  // goes just beyond that.
  scene.Seconds(3.1f);
  EXPECT_FALSE(game._feedbackPanel.Get()->ActiveSelf()) << "the level's first challenge came";
  EXPECT_NE(game.CurrentTarget(), ShapeType::Rectangle);
  EXPECT_EQ(scene.Probes().SoundCount("levelUp"), 1);
}

TEST(ShapeLearningGameTest, AWrongShapeLeavesTheClockRunningAndATimeOutComesOnce) {
  Scene scene("ShapeLearningGame");
  auto& game = scene.Find<Educational::ShapeLearningGame>();
  // The wrong shape depends on the target: a triangle when a circle is asked for, otherwise a
  // circle.
  const ShapeType wrong = game.CurrentTarget() == ShapeType::Circle ? ShapeType::Triangle : ShapeType::Circle;
  game.HandleShapeDetected(Shape(wrong, 0.9f));
  EXPECT_EQ(scene.Probes().SoundCount("incorrect"), 1);
  game.SetTimeRemaining(0.5f);
  scene.Seconds(0.6f);
  EXPECT_EQ(scene.Text("Feedback"), "Hết giờ! Thử lại nhé.");
  EXPECT_EQ(TextColour(scene, "Feedback"), kRed);
  scene.Seconds(2.0f);
  // Of the 2.6 s run, 0.5 s used up the old clock and 2 s were the pause, so the new 30 s
  // challenge has run for 0.1 s. A time-out handled again in each frame would not leave this
  // value.
  EXPECT_NEAR(game.TimeRemaining(), 29.9f, 0.05f) << "one new challenge, 2 s after the time-out";
  // A limit of 0 switches the clock off, and the time bonus must then drop out, not divide by the
  // limit.
  game._timeLimit = 0.0f;
  game.GenerateNewChallenge();
  EXPECT_EQ(game.CalculatePoints(0.9f), 45 + 100) << "no time bonus without a limit";
}

TEST(SpellCastingSystemTest, ADrawnCircleCastsTheFireballWhereItWasDrawn) {
  Scene scene("SpellCasting");
  auto& spells = scene.Find<Action::SpellCastingSystem>();
  scene.Play(DrawCircle({640, 360}, 150, true));
  // The cast takes 20 from a full 100.
  EXPECT_EQ(spells.GetCurrentMana(), 80);
  ASSERT_EQ(spells.SpawnedEffects().size(), 1u);
  EXPECT_EQ(scene.Probes().SoundCount("Fireball"), 1);
  EXPECT_FALSE(spells.IsSpellReady("Fireball"));
  // An unknown name gives the same answer as a spell that is cooling down.
  EXPECT_FALSE(spells.IsSpellReady("NoSuchSpell"));
  // Regeneration: from 80 to 100 in 4 s, whole points only.
  scene.Seconds(1.0f);
  // 20 points in 4 s is 5 a second, so one second brings 80 to 85.
  EXPECT_EQ(spells.GetCurrentMana(), 85);
  scene.Seconds(3.1f);
  EXPECT_EQ(spells.GetCurrentMana(), 100);
  spells._currentMana = 80;
  // 80 + 50 would be 130; the mana stops at its maximum of 100.
  spells.RestoreMana(50);
  EXPECT_EQ(spells.GetCurrentMana(), 100);
  scene.ExpectClean();
}

TEST(SpellCastingSystemTest, PriorityConfidenceManaAndCooldown) {
  Scene scene("SpellCasting");
  auto& spells = scene.Find<Action::SpellCastingSystem>();
  // Without regeneration the mana changes through casts alone. Otherwise the waits of about 2 s
  // below would add some 10 points and blur the exact values.
  spells._manaRegen = 0.0f;
  spells._spells.clear();
  auto make = [](const char* name, float min) {
    // Cost and cooldown keep their defaults; the checks below rely on a cost of 20 and a cooldown
    // that is over within 2.05 s.
    auto s = std::make_shared<Action::SpellCastingSystem::Spell>();
    s->Name = name;
    s->RequiredShape = ShapeType::Circle;
    s->MinConfidence = min;
    return s;
  };
  auto strong = make("Strong", 0.9f), weak = make("Weak", 0.75f);
  spells.AddSpell(strong);
  spells.AddSpell(weak);
  // Adding the same spell twice keeps one entry, so the list still holds two.
  spells.AddSpell(strong);
  EXPECT_EQ(spells._spells.size(), 2u);
  // Strong comes first in the list but asks for 0.9, so at 0.8 the choice passes on to Weak.
  spells.HandleShapeDetected(Shape(ShapeType::Circle, 0.8f));
  EXPECT_EQ(spells.GetCurrentMana(), 80);
  // The mana cannot tell which spell was cast, since both cost the same; the cast time of Weak
  // can.
  EXPECT_GT(weak->LastCastTime, -1.0f);
  // Now both spells match the shape, and Strong, added first, is the one cast.
  spells.HandleShapeDetected(Shape(ShapeType::Circle, 0.95f));
  EXPECT_EQ(spells.GetCurrentMana(), 60);
  spells.HandleShapeDetected(Shape(ShapeType::Circle, 0.95f));  // the first cools down: nothing
  EXPECT_EQ(spells.GetCurrentMana(), 60);
  scene.Seconds(2.05f);
  spells._currentMana = 20;  // equal to the cost: cast
  spells.HandleShapeDetected(Shape(ShapeType::Circle, 0.95f));
  EXPECT_EQ(spells.GetCurrentMana(), 0);
  // The cooldown has to be over before the next check, so that the lack of mana is the one reason
  // left for not casting.
  scene.Seconds(2.1f);
  // One point short of the cost: nothing is cast and nothing is taken.
  spells._currentMana = 19;
  spells.HandleShapeDetected(Shape(ShapeType::Circle, 0.95f));
  EXPECT_EQ(spells.GetCurrentMana(), 19);
  const engine::Vector3 at = spells.CalculateSpawnPosition({640, 360});
  EXPECT_NEAR(at.z, 2.0f, 1e-3f) << "camera at z -10, depth 10, plus the forward offset";
}

}  // namespace
