#pragma once
// How one shot differs from a plain shot: ball size, how hard it strikes and pushes, how
// far it presses through what it hits, and the extra balls leaving with it. The
// constructor clamps every field; the builders go through it again, so a shot is always
// within its bounds.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/format/EnumNames.h"

namespace Quorvel::Gameplay {

enum class ShotKind : int { Normal = 0, Heavy = 1, Volley = 2 };
QV_ENUM_NAMES(ShotKind, Normal, Heavy, Volley)

enum class SpreadFormation : int { Line = 0, Ring = 1 };
QV_ENUM_NAMES(SpreadFormation, Line, Ring)

class ShotSpec {
 public:
  using Template = engine::Handle<engine::Object>;

  // The plain shot: size 1, impulse 1, one ball, no spread, falloff 1, the cannon's own
  // ball, push ceiling 1, no penetration.
  static const ShotSpec Normal;

  constexpr ShotSpec(float sizeScale, float impulseScale, int spreadCount, float spreadDegrees,
                     float spreadTargetSpacing, SpreadFormation formation, float spreadPowerFalloff,
                     Template ballPrefab, float pushCeilingScale, float penetration)
      : sizeScale_(AtLeast(sizeScale, 0.01f)),
        impulseScale_(AtLeast(impulseScale, 0.0f)),
        spreadCount_(spreadCount > 1 ? spreadCount : 1),
        spreadDegrees_(AtLeast(spreadDegrees, 0.0f)),
        spreadTargetSpacing_(AtLeast(spreadTargetSpacing, 0.0f)),
        formation_(formation),
        spreadPowerFalloff_(Within(spreadPowerFalloff, 0.05f, 1.0f)),
        ballPrefab_(ballPrefab),
        pushCeilingScale_(AtLeast(pushCeilingScale, 0.01f)),
        penetration_(Within(penetration, 0.0f, 1.0f)) {}

  float SizeScale() const { return sizeScale_; }                    // at least 0.01
  float ImpulseScale() const { return impulseScale_; }              // at least 0
  int SpreadCount() const { return spreadCount_; }                  // at least 1, the main ball included
  float SpreadDegrees() const { return spreadDegrees_; }            // at least 0
  float SpreadTargetSpacing() const { return spreadTargetSpacing_; }  // at least 0
  SpreadFormation Formation() const { return formation_; }
  float SpreadPowerFalloff() const { return spreadPowerFalloff_; }  // 0.05 .. 1
  // Replaces the cannon's ball template for this shot; empty for the cannon's own.
  const Template& BallPrefab() const { return ballPrefab_; }
  float PushCeilingScale() const { return pushCeilingScale_; }      // at least 0.01
  float Penetration() const { return penetration_; }                // 0 .. 1

  // Heavy with a template, any penetration or a size above 1.05; else Volley with two or
  // more balls; else Normal.
  ShotKind Kind() const;
  bool IsNormal() const;

  ShotSpec Scaled(float sizeScale, float impulseScale, float pushCeilingScale) const;
  // Count, degrees and spacing never go down, the falloff never up; the formation is
  // the given one unless the count is below this shot's.
  ShotSpec WithSpread(int count, float degrees, float targetSpacing, SpreadFormation formation,
                      float powerFalloff) const;
  // An empty template leaves the shot unchanged.
  ShotSpec WithBallPrefab(Template ballPrefab) const;
  ShotSpec WithPenetration(float penetration) const;

 private:
  // NaN goes to the lower bound.
  static constexpr float AtLeast(float v, float lo) { return v >= lo ? v : lo; }
  static constexpr float Within(float v, float lo, float hi) { return v >= lo ? (v <= hi ? v : hi) : lo; }
  bool HasTemplate() const { return ballPrefab_.RawUnchecked() != nullptr; }

  float sizeScale_;
  float impulseScale_;
  int spreadCount_;
  float spreadDegrees_;
  float spreadTargetSpacing_;
  SpreadFormation formation_;
  float spreadPowerFalloff_;
  Template ballPrefab_;
  float pushCeilingScale_;
  float penetration_;
};

}  // namespace Quorvel::Gameplay
