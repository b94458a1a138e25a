#pragma once
// How a break on the ground looks: a burst of fragments or one dented body. It only
// chooses what the effects produce, never whether the object breaks.

#include "engine/format/EnumNames.h"

namespace Quorvel::Objects {

enum class GroundFinish : int { Shatter = 0, Crumple = 1 };
QV_ENUM_NAMES(GroundFinish, Shatter, Crumple)

}  // namespace Quorvel::Objects
