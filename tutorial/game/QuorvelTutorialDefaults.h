#pragma once
// The game's default lesson sequence.

#include <array>
#include <memory>

#include "core/BoosterId.h"
#include "tutorial/engine/TutorialSequence.h"

namespace Quorvel::Tutorial {

class QuorvelTutorialDefaults {
 public:
  // The booster lessons in order (InfiniteAmmo has none).
  static constexpr std::array<Boosters::BoosterId, 4> LessonOrder{
      Boosters::BoosterId::Bomb, Boosters::BoosterId::BigCannon, Boosters::BoosterId::TripleShot,
      Boosters::BoosterId::RocketStrike};

  static bool HasExplain(Boosters::BoosterId id) { return id != Boosters::BoosterId::RocketStrike; }
  static std::shared_ptr<BaseUI::Tutorial::TutorialSequence> BuildSequence();
};

}  // namespace Quorvel::Tutorial
