#pragma once
// Why a rewarded ad failed.

#include "engine/format/EnumNames.h"

namespace Quorvel::Meta {

enum class AdFailure : int { NoInternet = 0, Unavailable = 1 };
QV_ENUM_NAMES(AdFailure, NoInternet, Unavailable)

}  // namespace Quorvel::Meta
