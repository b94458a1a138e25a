#include "kits/haptics/HapticKitVersion.h"

#include "engine/format/Format.h"

namespace HapticKit {

std::string HapticKitVersion::GetFullVersionString() {
  return engine::Format("HapticKit v{0} (Build {1}) - {2}", Version, Build, ReleaseDate);
}

}  // namespace HapticKit
