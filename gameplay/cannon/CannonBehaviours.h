#pragma once
// The cannon's choices of idle pose and recoil model, as stored.

#include "engine/format/EnumNames.h"

namespace Quorvel::Gameplay {

enum class CannonIdleBehaviour : int { HoldElevation = 0, HoldLastAim = 1, HoldElevationFloor = 2, ReturnToRest = 3 };
QV_ENUM_NAMES(CannonIdleBehaviour, HoldElevation, HoldLastAim, HoldElevationFloor, ReturnToRest)

enum class CannonRecoilBehaviour : int { HeldKick = 0, SettleBack = 1 };
QV_ENUM_NAMES(CannonRecoilBehaviour, HeldKick, SettleBack)

}  // namespace Quorvel::Gameplay
