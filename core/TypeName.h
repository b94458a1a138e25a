#pragma once
// Short type names for log lines and error messages (the engine's, under the core's name).

#include "engine/reflect/TypeName.h"

namespace Quorvel::Core {

using engine::ShortTypeName;

}  // namespace Quorvel::Core
