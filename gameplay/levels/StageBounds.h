#pragma once
// Where a stage's objects leave play and where they are removed, and how long an object
// that left play may linger. ClearedBelowY >= KillPlaneY always holds.

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorvel::Objects {

class StageBounds {
 public:
  // The unbounded values.
  StageBounds() : StageBounds(-50.0f, -std::numeric_limits<float>::infinity(), 4.0f) {}
  StageBounds(float clearedBelowY, float killPlaneY, float outOfPlayLinger)
      : clearedBelowY_(std::max(clearedBelowY, killPlaneY)),
        killPlaneY_(std::min(clearedBelowY, killPlaneY)),
        outOfPlayLinger_(std::max(outOfPlayLinger, 0.0f)) {}

  float ClearedBelowY() const { return clearedBelowY_; }
  float KillPlaneY() const { return killPlaneY_; }
  float OutOfPlayLinger() const { return outOfPlayLinger_; }

  // What an object holds until it is configured.
  static StageBounds Unbounded() { return StageBounds(-50.0f, -std::numeric_limits<float>::infinity(), 4.0f); }

 private:
  float clearedBelowY_;
  float killPlaneY_;
  float outOfPlayLinger_;
};

class StageClearance {
 public:
  // The configured height, or the lowest table surface minus the clearance when that is
  // higher; the configured height without a clearance or without tables.
  static float ResolveClearedBelowY(float configuredClearedBelowY, float lowestTableSurfaceY,
                                    float clearanceBelowSurface) {
    if (!(clearanceBelowSurface > 0.0f) || !std::isfinite(lowestTableSurfaceY)) return configuredClearedBelowY;
    return std::max(configuredClearedBelowY, lowestTableSurfaceY - clearanceBelowSurface);
  }
};

}  // namespace Quorvel::Objects
