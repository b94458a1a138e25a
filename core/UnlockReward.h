#pragma once
// One unlock reward as the unlock panel presents it. The icon is a sprite asset named by
// its registered name; an empty name is no icon.

#include <string>
#include <utility>

#include "engine/format/EnumNames.h"

namespace Quorvel::Meta::Unlocks {

enum class UnlockKind : int { Item = 0, Booster = 1 };
QV_ENUM_NAMES(UnlockKind, Item, Booster)

struct UnlockReward {
  UnlockKind Kind = UnlockKind::Item;
  int Id = 0;  // the unlocked object type's or booster's value
  std::string DisplayName;
  std::string Headline;  // may be empty
  std::string Icon;      // sprite name; empty when there is none

  UnlockReward() = default;
  UnlockReward(UnlockKind kind, int id, std::string displayName, std::string headline, std::string icon)
      : Kind(kind), Id(id), DisplayName(std::move(displayName)), Headline(std::move(headline)), Icon(std::move(icon)) {}

  bool IsPresentable() const { return !Icon.empty() || !DisplayName.empty(); }
};

}  // namespace Quorvel::Meta::Unlocks
