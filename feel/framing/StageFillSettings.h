#pragma once
// Settings of the stage fill (inside the framing asset), its anchor, the rules that limit a
// zoom, and the verdict of one solve.

#include <cstdint>

#include "engine/resources/ConfigFields.h"
#include "feel/framing/FramingSolution.h"

namespace Quorvel::Feel {

enum class StageFillAnchor { Bottom = 0, Center = 1, Foot = 2 };

enum class StageFillLimit : std::uint32_t {
  None = 0,
  Width = 1,
  Top = 2,
  HardBottom = 4,
  Clearance = 8,
  MuzzleFloor = 16,
  MaxZoom = 32,
  Unsolvable = 64,
  FootGap = 128,
};

constexpr StageFillLimit operator|(StageFillLimit a, StageFillLimit b) {
  return static_cast<StageFillLimit>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr StageFillLimit operator&(StageFillLimit a, StageFillLimit b) {
  return static_cast<StageFillLimit>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr StageFillLimit& operator|=(StageFillLimit& a, StageFillLimit b) { return a = a | b; }
constexpr bool HasAny(StageFillLimit value, StageFillLimit flags) { return (value & flags) != StageFillLimit::None; }

struct StageFillSettings {
  bool enabled = true;
  bool requireForegroundAnchor = true;
  StageFillAnchor anchor = StageFillAnchor::Foot;
  // Foot mode: screen-height share from the muzzle up to the bottom of the table feet.
  float footGap = 0.1f;
  // Viewport heights from the bottom.
  float contentLine = 0.44f;
  float hardBottom = 0.36f;
  float topLimit = 0.84f;
  bool slideTallContent = true;
  // Screen-width shares, centred.
  float widthFill = 0.72f;
  float widthFillOut = 0.88f;
  float dollyShare = 1.0f;
  float dollyShareOut = 0.5f;
  float minZoom = 0.45f;
  float maxZoom = 2.0f;
  float foregroundClearance = 10.0f;
  float lineOfFireClearance = 0.6f;
  // Degrees; also the pitch limit of the final clamp.
  float maxExtraPitch = 12.0f;

  float ResolvedTop() const;
  float ResolvedLine() const;
  float ResolvedWidthFillOut() const;
  float ResolvedMinZoom() const;
  float ResolvedMaxZoom() const;
};

QV_CONFIG_FIELDS(StageFillSettings, enabled, requireForegroundAnchor, anchor, footGap, contentLine, hardBottom,
                 topLimit, slideTallContent, widthFill, widthFillOut, dollyShare, dollyShareOut, minZoom, maxZoom,
                 foregroundClearance, lineOfFireClearance, maxExtraPitch);

struct StageFillVerdict {
  FramingSolution Solution;
  float Zoom = 1.0f;
  StageFillLimit Limit = StageFillLimit::None;
  bool Solved = false;

  StageFillVerdict() = default;
  StageFillVerdict(const FramingSolution& solution, float zoom, StageFillLimit limit)
      : Solution(solution), Zoom(zoom), Limit(limit), Solved(true) {}
  // The solution passed through: zoom 1, no limit, not solved.
  static StageFillVerdict Skipped(const FramingSolution& current) {
    StageFillVerdict verdict;
    verdict.Solution = current;
    return verdict;
  }
};

}  // namespace Quorvel::Feel
