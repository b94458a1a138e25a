/*
 * Builds the default lessons in play order: firing the cannon, the balls left, then the boosters
 * in LessonOrder. ApplyDefaults runs on each step before its booster and name are set, so it
 * cannot overwrite them.
 */
#include "tutorial/game/QuorvelTutorialDefaults.h"

#include "engine/format/EnumNames.h"
#include "engine/format/Format.h"
#include "tutorial/game/GameSteps.h"

namespace Quorvel::Tutorial {

std::shared_ptr<BaseUI::Tutorial::TutorialSequence> QuorvelTutorialDefaults::BuildSequence() {
  auto sequence = std::make_shared<BaseUI::Tutorial::TutorialSequence>();
  sequence->name = "QuorvelTutorial (default)";
  sequence->defaultPlayMode = BaseUI::Tutorial::StepPlayMode::Once;

  auto fire = std::make_shared<FireCannonStep>();
  fire->ApplyDefaults();
  fire->name = "Tut_01_FireCannon";
  sequence->steps.push_back(fire);
  auto balls = std::make_shared<BallsLeftStep>();
  balls->ApplyDefaults();
  balls->name = "Tut_02_BallsLeft";
  sequence->steps.push_back(balls);

  // Numbering goes on after the two fixed steps and advances once per step, not per booster: Bomb
  // takes 03 and 04, BigCannon 05 and 06, TripleShot 07 and 08, and RocketStrike, without an
  // explain step, just 09.
  int number = 3;
  for (const Boosters::BoosterId id : LessonOrder) {
    const std::string booster(engine::EnumName(id).value_or(""));
    auto tap = std::make_shared<BoosterTapStep>();
    tap->ApplyDefaults();
    tap->booster = id;
    tap->name = engine::Format("Tut_{0:00}_{1}_Tap", number++, booster);
    sequence->steps.push_back(tap);
    if (!HasExplain(id)) continue;
    auto explain = std::make_shared<BoosterExplainStep>();
    explain->ApplyDefaults();
    explain->booster = id;
    explain->name = engine::Format("Tut_{0:00}_{1}_Explain", number++, booster);
    sequence->steps.push_back(explain);
  }
  return sequence;
}

}  // namespace Quorvel::Tutorial
