/*
 * Turns the stored four components into an engine rotation, with all zeros read as no rotation, or
 * into text for display.
 */
#include "core/FloatQuartet.h"

#include "engine/format/Format.h"

namespace Quorvel::Util {

engine::Quaternion FloatQuartet::ToQuaternion() const {
  if (x == 0.0f && y == 0.0f && z == 0.0f && w == 0.0f) return engine::Quaternion::identity();
  return engine::Quaternion::FromXYZW(x, y, z, w);
}

std::string FloatQuartet::ToString() const {
  return engine::Format("({0:0.###}, {1:0.###}, {2:0.###}, {3:0.###})", x, y, z, w);
}

}  // namespace Quorvel::Util
