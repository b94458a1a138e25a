#pragma once
// The five boosters. The member names are also the suffixes of stored inventory keys, so
// they must not change. Signals carry the value as a plain int.

#include "engine/format/EnumNames.h"

namespace Quorvel::Boosters {

enum class BoosterId : int { BigCannon = 0, InfiniteAmmo = 1, TripleShot = 2, RocketStrike = 3, Bomb = 4 };
QV_ENUM_NAMES(BoosterId, BigCannon, InfiniteAmmo, TripleShot, RocketStrike, Bomb)

}  // namespace Quorvel::Boosters
