// The circle samples: the display of a drawn circle, the area skill's mana and cooldown, and
// the vault's steps, failures and time limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samples/input/strokes/CircleSamples.h"
#include "samples/input/strokes/tests/StrokesTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::Examples;
using CoreModules::InputManagerSystem::Examples::Strokes::DrawCircle;
using strokestest::Scene;
using strokestest::Vector2;
using Pattern = VaultUnlockExample::CirclePatternType;
using State = VaultUnlockExample::VaultState;

// Builds a recogniser result by hand so a handler can be called without drawing. The size is the
// diameter in both directions: radius 200 gives 400 by 400. Fields not set here, the direction
// among them, keep their defaults.
ShapeMatchResult Circle(float radius, Vector2 centre = {640, 360}) {
  ShapeMatchResult r;
  r.ShapeType = ShapeType::Circle;
  r.Size = {radius * 2.0f, radius * 2.0f};
  r.Center = centre;
  r.Confidence = 0.9f;
  return r;
}

// Follows one display through a clockwise circle, the fade of its flash, a counter-clockwise
// circle and a counter reset. The flash is green for clockwise and blue for counter-clockwise.
TEST(BasicCircleExampleTest, ADrawnCircleIsShownWithItsDirectionAndTheFlashFades) {
  Scene scene("BasicCircle");
  EXPECT_EQ(scene.Text("Info"), "Vẽ circle trên màn hình để test!");
  EXPECT_EQ(scene.Text("Count"), "Circles Detected: 0");
  scene.Play(DrawCircle({640, 360}, 150, true));
  EXPECT_EQ(scene.Text("Count"), "Circles Detected: 1");
  EXPECT_EQ(scene.Text("Direction"), "Direction: Clockwise ↻");
  // Only the first digit of the radius is compared, since a circle measured from drawn points need
  // not come out at exactly 150.
  EXPECT_NE(scene.Text("Info").find("\nRadius: 1"), std::string::npos) << scene.Text("Info");
  EXPECT_NE(scene.Text("Info").find("\nPoints: "), std::string::npos) << scene.Text("Info");
  auto* flash = scene.Named("Flash")->GetComponent<engine::UiImage>();
  EXPECT_NEAR(flash->color.g, 1.0f, 1e-6f);
  scene.Seconds(0.5f);
  // The fade takes one second, so alpha is about 0.5 halfway. After 1.1 s in all it must be
  // exactly 0, not below it.
  EXPECT_NEAR(flash->color.a, 0.5f, 0.05f);
  scene.Seconds(0.6f);
  EXPECT_FLOAT_EQ(flash->color.a, 0.0f);
  scene.Play(DrawCircle({640, 360}, 100, false));
  EXPECT_EQ(scene.Text("Direction"), "Direction: Counter-Clockwise ↺");
  EXPECT_NEAR(flash->color.b, 1.0f, 1e-6f);
  scene.Find<BasicCircleExample>().ResetCounter();
  EXPECT_EQ(scene.Text("Count"), "Circles Detected: 0");
  scene.ExpectClean();
}

// The values sit on and beside the limits: 0.9 still earns the top label and 0.85 the next, while
// 0.6 is OK and 0.59 is already Poor.
TEST(BasicCircleExampleTest, QualityLabelsByConfidence) {
  struct Case {
    float c;
    std::string label;
  };
  for (const Case& c : std::vector<Case>{{0.95f, "Perfect! ⭐⭐⭐"}, {0.9f, "Perfect! ⭐⭐⭐"}, {0.85f, "Excellent! ⭐⭐"},
                                         {0.7f, "Good! ⭐"}, {0.6f, "OK"}, {0.59f, "Poor"}, {0.0f, "Poor"}})
    EXPECT_EQ(BasicCircleExample::QualityLabel(c.c), c.label) << c.c;
}

// Times count from the first cast: the 2 s cooldown is over at 2.05, when the second cast starts;
// the first cast ends at 3, so one is left at 3.05; the second ends at 5.05, so none is left at
// 5.15.
TEST(AOESkillExampleTest, DirectionPicksTheSkillAndCastsOverlapUntilTheirLifetimeEnds) {
  Scene scene("AOESkill");
  auto& skill = scene.Find<AOESkillExample>();
  scene.Play(DrawCircle({640, 360}, 200, true));  // heal, at once: no cooldown yet
  EXPECT_EQ(scene.Probes().SoundCount("heal"), 1);
  EXPECT_EQ(skill.ActiveSkillCount(), 1);
  EXPECT_FALSE(skill.CanCastSkill());
  // Taken after the first cast has been paid for. The refused cast is handed straight to the
  // handler with no frame in between, so regeneration cannot blur the comparison.
  const float mana = skill.CurrentMana();
  skill.HandleCircleDetected(Circle(200));  // during the cooldown: costs nothing
  EXPECT_EQ(scene.Text("Status"), "Cooldown: 2.0s");
  EXPECT_FLOAT_EQ(skill.CurrentMana(), mana);
  scene.Seconds(2.05f);
  EXPECT_TRUE(skill.CanCastSkill());
  skill.HandleCircleDetected(Circle(200));
  EXPECT_EQ(skill.ActiveSkillCount(), 2) << "a 3 s cast outlives the 2 s cooldown";
  scene.Seconds(1.0f);
  EXPECT_EQ(skill.ActiveSkillCount(), 1);
  scene.Seconds(2.1f);
  EXPECT_EQ(skill.ActiveSkillCount(), 0);
  EXPECT_TRUE(skill.CanCastSkill());
  EXPECT_EQ(scene.Text("Status"), "") << "a message clears 2 s after the last one";
  scene.Play(DrawCircle({640, 360}, 200, false));
  EXPECT_EQ(scene.Probes().SoundCount("damage"), 1);
  // The newest cast is at the back of the list.
  EXPECT_EQ(skill.ActiveSkills().back()->Type, AOESkillExample::SkillType::Damage);
  EXPECT_EQ(scene.Text("Status"), "AOE Damage Casted!");
  scene.ExpectClean();
}

// Radius 300 costs exactly the 30 mana available and leaves 0; radius 310 costs more and must
// leave all 30 untouched. A new scene for each case keeps one cast's cooldown from refusing the
// next.
TEST(AOESkillExampleTest, ACostEqualToTheManaIsCastAndOneAboveIsRefused) {
  struct Case {
    float radius;
    bool cast;
  };
  for (const Case& c : {Case{300, true}, Case{310, false}}) {
    SCOPED_TRACE(c.radius);
    Scene scene("AOESkill");
    auto& skill = scene.Find<AOESkillExample>();
    // Regeneration is switched off so that the mana stays at the number set below.
    skill._manaRegenRate = 0.0f;
    skill._currentMana = 30.0f;
    skill.HandleCircleDetected(Circle(c.radius));
    EXPECT_EQ(skill.ActiveSkillCount(), c.cast ? 1 : 0);
    EXPECT_NEAR(skill.CurrentMana(), c.cast ? 0.0f : 30.0f, 1e-4f);
    EXPECT_EQ(scene.Probes().SoundCount("noMana"), c.cast ? 0 : 1);
    if (!c.cast) {
      EXPECT_EQ(scene.Text("Status"), "Not Enough Mana!");
    }
  }
}

// Draws the default three steps: clockwise, counter-clockwise, then a clockwise circle of radius
// 200, which is above the 150 limit for large ones.
TEST(VaultUnlockExampleTest, TheDefaultSequenceOpensTheVaultAndDisablesTheRecogniser) {
  Scene scene("VaultUnlock");
  EXPECT_EQ(scene.Text("Status"), "VAULT LOCKED");
  EXPECT_EQ(scene.Text("Hint"), "Next: Vẽ circle Clockwise ↻");
  scene.Play(DrawCircle({640, 360}, 100, true));
  EXPECT_EQ(scene.Text("Status"), "UNLOCKING...");
  EXPECT_EQ(scene.Text("Progress"), "Progress: 1/3");
  scene.Play(DrawCircle({640, 360}, 100, false));
  scene.Play(DrawCircle({640, 360}, 200, true));
  auto& vault = scene.Find<VaultUnlockExample>();
  EXPECT_EQ(vault.State(), State::Unlocked);
  EXPECT_EQ(scene.Text("Hint"), "Access Granted!");
  auto* recogniser = scene.Named("Vault")->GetComponent<CircleGestureInput>();
  EXPECT_FALSE(recogniser->Enabled());
  // With the recogniser disabled this extra circle is not judged, so the count of "correct" sounds
  // stays at 3. Resetting the vault turns the recogniser on again.
  scene.Play(DrawCircle({640, 360}, 100, true));
  EXPECT_EQ(scene.Probes().SoundCount("correct"), 3);
  vault.ResetVault();
  EXPECT_TRUE(recogniser->Enabled());
  scene.ExpectClean();
}

// Both size limits belong to the smaller band: 80 is Small and 80.01 Medium, 150 is Medium and
// 150.01 Large.
TEST(VaultUnlockExampleTest, SizeBandsAndStepMatching) {
  struct Case {
    float radius;
    Pattern size;
  };
  Scene scene("VaultUnlock");
  auto& vault = scene.Find<VaultUnlockExample>();
  for (const Case& c : {Case{80, Pattern::Small}, Case{80.01f, Pattern::Medium}, Case{150, Pattern::Medium},
                        Case{150.01f, Pattern::Large}})
    EXPECT_EQ(vault.GetPatternType(c.radius), c.size) << c.radius;
  // A value outside the enumeration must still give a text, here the question marks.
  EXPECT_EQ(VaultUnlockExample::GetPatternHint(static_cast<Pattern>(9)), "???");

  // A wrong first circle fails at once; circles in the 2 s after change nothing.
  vault.JudgeCircle(100, false);
  EXPECT_EQ(vault.State(), State::Failed);
  EXPECT_EQ(scene.Text("Status"), "FAILED!");
  vault.JudgeCircle(100, true);
  EXPECT_EQ(vault.State(), State::Failed);
  // Just past the 2 s failure pause the vault goes back to Locked by itself, with no reset call.
  scene.Seconds(2.1f);
  EXPECT_EQ(vault.State(), State::Locked);
  // A size step ignores the direction.
  vault._unlockSequence = {Pattern::Small, Pattern::Large};
  // The reset makes the new sequence start from its first step. Radius 50 then passes as Small
  // although counter-clockwise, and 151 passes as Large although clockwise.
  vault.ResetVault();
  vault.JudgeCircle(50, false);
  vault.JudgeCircle(151, true);
  EXPECT_EQ(vault.State(), State::Unlocked);
}

// The limit is 30 s. One frame into the attempt the text still reads 30, after about 29 s the
// attempt is still open, and 1.1 s more takes it past the limit.
TEST(VaultUnlockExampleTest, ATimedAttemptCountsDownAndFailsAtZero) {
  Scene scene("VaultUnlock");
  auto& vault = scene.Find<VaultUnlockExample>();
  vault._useTimeLimit = true;
  // No time passes between this reset and the first circle, so the countdown is measured from
  // practically the full 30 s.
  vault.ResetVault();
  vault.JudgeCircle(100, true);
  scene.Step();
  EXPECT_EQ(scene.Text("Status"), "UNLOCKING... (30s)");
  scene.Seconds(29.0f);
  EXPECT_EQ(vault.State(), State::Unlocking);
  scene.Seconds(1.1f);
  EXPECT_EQ(vault.State(), State::Failed);
  EXPECT_EQ(scene.Text("Status"), "FAILED!");
}

}  // namespace
