/*
 * Gathers the settings that shape a flight and the arithmetic that depends on them. A style is
 * plain data with usable defaults; its methods apply limits and fallbacks, so callers should
 * prefer EffectiveStagger, ScaleAt and AlphaAt to the raw fields. CoinFlightSplit divides a total
 * evenly and leaves the rest to the last sprite.
 */
#pragma once
// A coin flight's look and timing (one style per kind of gain), the split of a coin amount
// over the flying sprites, and the enumerations the trajectories read.

#include <memory>
#include <string>

#include "engine/math/Curve.h"
#include "engine/tweens/Ease.h"

namespace CoreModules::CoinKit {

enum class CoinFlyTrajectory { ScatterThenFly = 0, Parabola = 1, Firework = 2, HomingMagnet = 3 };
enum class ArcOffsetSpace { ScreenUp = 0, PathPerpendicular = 1 };
enum class CoinFlyTimeMode { Unscaled = 0, Scaled = 1 };

struct CoinFlightSplit {
  int Count = 1;
  int BaseValue = 0;
  int Remainder = 0;

  static CoinFlightSplit ForTotal(int totalValue, int maxCoins);
  static CoinFlightSplit ForCount(int coinCount, int totalValue);
  // The second test covers a last sprite made heavier by the remainder: 13 coins on 12 sprites
  // have base 1, but the last one carries 2.
  bool HighValue() const { return BaseValue >= 2 || BaseValue + Remainder >= 2; }
  // Counts sprites from 1, so n equal to Count is the last one and gets the remainder.
  int ValueAt(int n) const { return n < Count ? BaseValue : BaseValue + Remainder; }
};

// The hump every new style starts from: 0 at both ends and 1 in the middle.
engine::Curve DefaultArcProfile();

struct CoinFlyStyle {
  CoinFlyTrajectory trajectory = CoinFlyTrajectory::ScatterThenFly;
  int maxCoins = 12;
  float scatterRadius = 120;
  float scatterDuration = 0.18f;
  engine::Ease scatterEase = engine::Ease::OutQuad;
  float arcHeight = 240;
  engine::Curve arcProfile = DefaultArcProfile();
  float arcHeightJitter = 0;
  ArcOffsetSpace arcOffsetSpace = ArcOffsetSpace::ScreenUp;
  float arcLateralJitter = 60;
  engine::Ease arcEase = engine::Ease::InOutSine;
  float arcSpinDegrees = 0;
  float arcSpinJitter = 0;
  float flyDuration = 0.5f;
  engine::Ease flyEase = engine::Ease::InBack;
  float flyDurationJitter = 0;
  bool followTarget = true;
  float stagger = 0.06f;
  // 0 or less sets no limit on the launch window, and the stagger is used as it is.
  float spawnWindow = 0;
  float spawnPopScale = 1.25f;
  float spawnPopDuration = 0.12f;
  float fadeInDuration = 0.06f;
  // A curve without keys reads as a constant 1, so scale and alpha stay unchanged over the flight
  // until keys are added.
  engine::Curve scaleOverFlight;
  engine::Curve alphaOverFlight;
  float squashStretch = 0;
  float absorbScale = 0.8f;
  float absorbWindow = 0.18f;
  float targetPunch = 0.18f;
  float punchDuration = 0.22f;
  int punchVibrato = 8;
  float punchElasticity = 0.7f;
  // Below 1, every arrival punches the target, provided targetPunch is above 0.
  int maxTargetPunches = 8;
  float highValueCoinScale = 1.15f;

  // Styles are passed around by shared pointer, so adjust a clone when other users of the style
  // must not see the change.
  std::shared_ptr<CoinFlyStyle> Clone() const { return std::make_shared<CoinFlyStyle>(*this); }
  int ClampCoins(int requested) const;
  float EffectiveStagger(int n) const;
  float EstimateBurstDuration(int n) const;
  float ScaleAt(float t) const;
  float AlphaAt(float t) const;
  bool ShouldPunchAt(int index, int count) const;
};

}  // namespace CoreModules::CoinKit
