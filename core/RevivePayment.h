#pragma once
// How a revive was paid.

#include "engine/format/EnumNames.h"

namespace Quorvel::Meta::Revive {

enum class RevivePayment : int { Ad = 0, Coins = 1 };
QV_ENUM_NAMES(RevivePayment, Ad, Coins)

}  // namespace Quorvel::Meta::Revive
