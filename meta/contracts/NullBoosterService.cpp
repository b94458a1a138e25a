/*
 * Gives every shot the Normal spec, whatever happened before it.
 */
#include "meta/contracts/NullBoosterService.h"

namespace Quorvel::Boosters {

Gameplay::ShotSpec NullBoosterService::BuildShotSpec() { return Gameplay::ShotSpec::Normal; }

}  // namespace Quorvel::Boosters
