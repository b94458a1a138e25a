#pragma once
// How a table chooses its wheeled foot, and when a foot's column shows.

#include "engine/format/EnumNames.h"

namespace Quorvel::Gameplay {

enum class TableWheelPolicy : int { HorizontalOnly = 0, AnyTranslation = 1, Never = 2 };
QV_ENUM_NAMES(TableWheelPolicy, HorizontalOnly, AnyTranslation, Never)

enum class TableColumnMode : int { LiftOnly = 0, Always = 1 };
QV_ENUM_NAMES(TableColumnMode, LiftOnly, Always)

}  // namespace Quorvel::Gameplay
