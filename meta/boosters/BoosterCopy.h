#pragma once
// The boosters' built-in English texts, used when the catalog is missing or has no text.

#include <string>

#include "core/BoosterId.h"

namespace Quorvel::Boosters {

class BoosterCopy {
 public:
  static std::string DisplayName(BoosterId id);
  static std::string Description(BoosterId id);
  static std::string TutorialTapPrompt(BoosterId id);
  static std::string TutorialTapKeyword(BoosterId id);
  static std::string TutorialKeyword(BoosterId id);
  static std::string Glyph(BoosterId id);
  // The in-level notice of an active booster; empty for most.
  static std::string Notice(BoosterId id, bool awaitingTarget);
  static std::string LockedNotice(BoosterId id, int unlockLevel, int playerLevel);
};

}  // namespace Quorvel::Boosters
