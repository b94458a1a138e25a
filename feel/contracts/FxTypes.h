#pragma once
// Small enumerations of the effect layer.

#include "engine/format/EnumNames.h"

namespace Quorvel::Fx {

// Detail level of booster impact effects.
enum class FxDetail : int { Minimal = 0, Standard = 1, Full = 2 };
QV_ENUM_NAMES(FxDetail, Minimal, Standard, Full)

// What the effect budget drops first: decoration, before a break's own effect.
enum class FxRole : int { Decoration = 0, Essential = 1 };
QV_ENUM_NAMES(FxRole, Decoration, Essential)

}  // namespace Quorvel::Fx
