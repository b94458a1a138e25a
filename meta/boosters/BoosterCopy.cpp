/*
 * Supplies the built-in booster texts from a constant table and words the notices for active and
 * locked boosters. Each text lookup goes through Find, which uses the id's number as the row index
 * and gives null outside the table, where the lookup has its own fallback. No state is kept, so
 * calls may come in any order.
 */
#include "meta/boosters/BoosterCopy.h"

#include <array>

namespace Quorvel::Boosters {

namespace {

struct Texts {
  const char* name;
  const char* description;
  const char* tapPrompt;
  const char* tapKeyword;
  const char* keyword;
  const char* glyph;
};

// Row order must follow the numeric values of BoosterId. In every row the tapKeyword occurs word
// for word in the tapPrompt, and the keyword in the description; keep the case matching too, as in
// "bomb" and "Bomb".
constexpr std::array<Texts, 5> Known{{
    {"Heavy Ball", "Heavy Balls deal massive damage!", "Tap to throw Heavy Ball", "Heavy Ball", "Heavy Balls", "◉"},
    {"Infinite Ammo", "Keep firing — shots stop costing balls!", "Tap for Infinite Ammo", "Infinite Ammo", "Keep firing",
     "∞"},
    {"Multi Shot", "Launch 5 consecutive shots!", "Tap to fire Multi Shot", "Multi Shot", "shots", "x5"},
    {"Rockets", "Rockets hunt down whatever is left standing!", "Tap to throw Rockets", "Rockets", "Rockets", "▲"},
    {"Bomb", "Use a Bomb for a powerful explosion!", "Tap to throw a bomb", "bomb", "Bomb", "✸"},
}};

const Texts* Find(BoosterId id) {
  const int i = static_cast<int>(id);
  return i >= 0 && i < static_cast<int>(Known.size()) ? &Known[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

std::string BoosterCopy::DisplayName(BoosterId id) {
  const Texts* t = Find(id);
  // An unknown id shows as its number, so 7 gives "7".
  return t ? t->name : std::to_string(static_cast<int>(id));
}

std::string BoosterCopy::Description(BoosterId id) {
  const Texts* t = Find(id);
  return t ? t->description : "Get an extra charge!";
}

std::string BoosterCopy::TutorialTapPrompt(BoosterId id) {
  const Texts* t = Find(id);
  return t ? t->tapPrompt : "Tap to use " + DisplayName(id);
}

std::string BoosterCopy::TutorialTapKeyword(BoosterId id) {
  const Texts* t = Find(id);
  return t ? t->tapKeyword : std::string();
}

std::string BoosterCopy::TutorialKeyword(BoosterId id) {
  const Texts* t = Find(id);
  return t ? t->keyword : std::string();
}

std::string BoosterCopy::Glyph(BoosterId id) {
  const Texts* t = Find(id);
  return t ? t->glyph : "?";
}

// TripleShot ignores awaitingTarget, while the Bomb has a notice only as long as its target is
// awaited.
std::string BoosterCopy::Notice(BoosterId id, bool awaitingTarget) {
  if (id == BoosterId::TripleShot) return "Multi Shot ready — tap to fire a volley!";
  if (id == BoosterId::Bomb && awaitingTarget) return "Tap where to drop the Bomb!";
  return std::string();
}

// The order of the checks matters: a level above 99999, such as NeverUnlocks, counts as unreleased
// before the player's level is compared. With unlock level 5, player level 5 gives "ready", 4
// gives "NEXT level" and 3 names Level 5.
std::string BoosterCopy::LockedNotice(BoosterId id, int unlockLevel, int playerLevel) {
  const std::string name = DisplayName(id);
  if (unlockLevel > 99999) return name + " is coming soon!";
  if (playerLevel >= unlockLevel) return name + " is ready!";
  // In 64 bits: a player level far below zero must not wrap the difference.
  if (static_cast<long long>(unlockLevel) - playerLevel == 1) return name + " unlocks NEXT level!";
  return name + " unlocks at Level " + std::to_string(unlockLevel) + "!";
}

}  // namespace Quorvel::Boosters
