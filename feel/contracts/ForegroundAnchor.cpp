#include "feel/contracts/ForegroundAnchor.h"

namespace Quorvel::Feel {

const ForegroundAnchor ForegroundAnchor::None{};

}  // namespace Quorvel::Feel
