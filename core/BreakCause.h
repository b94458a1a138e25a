#pragma once
// What broke an object; carried by every break.

#include "engine/format/EnumNames.h"

namespace Quorvel::Objects {

enum class BreakCause : int {
  Ball = 0,       // a ball's blow
  Ground = 1,     // a ground contact, or the kill plane
  Explosion = 2,  // a TNT blast or a booster
  Chain = 3,      // a hard contact from another object
};
QV_ENUM_NAMES(BreakCause, Ball, Ground, Explosion, Chain)

}  // namespace Quorvel::Objects
