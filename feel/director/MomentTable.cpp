/*
 * Gives the moment gates a clock that hit-stops and slow motion do not stretch.
 */
#include "feel/director/MomentTable.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Quorvel::Feel::detail {

float UnscaledNow() { return engine::Runtime::CurrentOrNull() ? engine::Time::UnscaledNow() : 0.0f; }

}  // namespace Quorvel::Feel::detail
