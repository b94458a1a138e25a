/*
 * Computes how a coin amount is shared out over sprites, how closely they follow each other and
 * which arrivals punch the target.
 */
#include "kits/presentation/coins/CoinFlyStyle.h"

#include <algorithm>
#include <cmath>

namespace CoreModules::CoinKit {

CoinFlightSplit CoinFlightSplit::ForTotal(int totalValue, int maxCoins) {
  const int total = std::max(totalValue, 0);
  CoinFlightSplit s;
  // Never more sprites than coins, so with a positive total each sprite carries at least 1. A
  // total of 25 with at most 12 sprites gives 12 sprites, base 2 and remainder 1.
  s.Count = totalValue < 1 ? 1 : std::max(std::min(total, std::max(maxCoins, 1)), 1);
  s.BaseValue = total / s.Count;
  s.Remainder = total % s.Count;
  return s;
}

CoinFlightSplit CoinFlightSplit::ForCount(int coinCount, int totalValue) {
  const int total = std::max(totalValue, 0);
  CoinFlightSplit s;
  // Here the sprite count is fixed, so the base may be 0: 5 sprites for a total of 3 give base 0
  // and remainder 3.
  s.Count = std::max(coinCount, 1);
  s.BaseValue = total / s.Count;
  s.Remainder = total % s.Count;
  return s;
}

engine::Curve DefaultArcProfile() {
  return engine::Curve({engine::CurveKey(0, 0, 2, 2), engine::CurveKey(0.5f, 1, 0, 0), engine::CurveKey(1, 0, -2, -2)});
}

int CoinFlyStyle::ClampCoins(int requested) const { return std::min(std::max(requested, 1), std::max(maxCoins, 1)); }

float CoinFlyStyle::EffectiveStagger(int n) const {
  if (n < 2) return stagger;
  if (spawnWindow > 0) {
    // There are n - 1 gaps between n sprites. With a stagger of 0.11 and a window of 1.4, 40
    // sprites follow about 0.036 apart, while 10 keep 0.11.
    const float q = spawnWindow / static_cast<float>(n - 1);
    if (q < stagger) return q;
  }
  return stagger;
}

float CoinFlyStyle::EstimateBurstDuration(int n) const {
  return flyDurationJitter + flyDuration + EffectiveStagger(n) * static_cast<float>(std::max(n - 1, 0)) + spawnPopDuration +
         scatterDuration + 0.25f;
}

float CoinFlyStyle::ScaleAt(float t) const { return scaleOverFlight.length() > 0 ? scaleOverFlight.Evaluate(t) : 1.0f; }
float CoinFlyStyle::AlphaAt(float t) const { return alphaOverFlight.length() > 0 ? alphaOverFlight.Evaluate(t) : 1.0f; }

bool CoinFlyStyle::ShouldPunchAt(int index, int count) const {
  if (targetPunch <= 0) return false;
  const int p = maxTargetPunches;
  if (p < 1 || index >= count || index < 2 || p >= count) return true;
  // A punch falls where index * p / count reaches the next whole number: with 20 sprites and p =
  // 8, first at 3, then at 5. The product is 64-bit so that it cannot overflow an int.
  const long long a = static_cast<long long>(index) * p / count;
  const long long b = static_cast<long long>(index - 1) * p / count;
  return a != b;
}

}  // namespace CoreModules::CoinKit
