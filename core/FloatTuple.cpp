/*
 * Writes the pair as "(x, y)" with at most three decimals each.
 */
#include "core/FloatTuple.h"

#include "engine/format/Format.h"

namespace Quorvel::Util {

std::string FloatTuple::ToString() const { return engine::Format("({0:0.###}, {1:0.###})", x, y); }

}  // namespace Quorvel::Util
