#include "feel/contracts/StageFooting.h"

namespace Quorvel::Feel {

const StageFooting StageFooting::None{};

}  // namespace Quorvel::Feel
