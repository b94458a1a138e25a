/*
 * Builds the default styles and answers which style, how many sprites and which sprite image a
 * gain should use. ResolveStyle ties the lookups together: it tries the named style first, then
 * the collect or jackpot style chosen by the size of the gain. The styles returned from the
 * configuration are the shared objects themselves, so changing one changes it for every later
 * flight that uses it.
 */
#include "kits/presentation/coins/CoinFlyConfig.h"

#include <algorithm>

namespace CoreModules::CoinKit::Config {

std::shared_ptr<CoinFlyStyle> CoinFlyConfig::DefaultBurstStyle() {
  auto s = std::make_shared<CoinFlyStyle>();
  s->trajectory = CoinFlyTrajectory::Parabola;
  s->maxCoins = 40;
  s->arcHeight = 260;
  s->arcLateralJitter = 70;
  s->arcEase = engine::Ease::OutSine;
  s->flyDuration = 0.55f;
  s->stagger = 0.11f;
  s->spawnWindow = 1.4f;
  return s;
}

namespace {
// The collect and jackpot styles: fireworks that differ in reach, pace and punch.
std::shared_ptr<CoinFlyStyle> Firework(float radius, float scatter, float fly, float stagger, float window) {
  auto s = std::make_shared<CoinFlyStyle>();
  s->trajectory = CoinFlyTrajectory::Firework;
  s->maxCoins = 20;
  s->scatterRadius = radius;
  s->scatterDuration = scatter;
  s->scatterEase = engine::Ease::OutBack;
  s->flyDuration = fly;
  s->flyEase = engine::Ease::InBack;
  s->stagger = stagger;
  s->spawnWindow = window;
  return s;
}
}  // namespace

std::shared_ptr<CoinFlyStyle> CoinFlyConfig::DefaultCollectStyle() { return Firework(170, 0.24f, 0.5f, 0.05f, 0.55f); }

std::shared_ptr<CoinFlyStyle> CoinFlyConfig::DefaultJackpotStyle() {
  auto s = Firework(240, 0.3f, 0.55f, 0.04f, 0.7f);
  s->targetPunch = 0.3f;
  s->punchDuration = 0.26f;
  s->punchVibrato = 10;
  return s;
}

std::shared_ptr<CoinFlyStyle> CoinFlyConfig::FindStyle(const std::string& id) const {
  if (id.empty()) return nullptr;
  // The first entry with a matching id decides, even if its style is null; ResolveStyle then falls
  // back as if the id were unknown.
  for (const auto& n : namedStyles)
    if (n.id == id) return n.style;
  return nullptr;
}

std::shared_ptr<CoinFlyStyle> CoinFlyConfig::CollectStyleFor(int deltaValue) const {
  // The threshold counts as at least 1, so a zero or negative delta never selects the jackpot
  // style, even with a threshold of 0.
  if (enableJackpotStyle && jackpotStyle && deltaValue >= std::max(jackpotThreshold, 1)) return jackpotStyle;
  return collectStyle;
}

std::shared_ptr<CoinFlyStyle> CoinFlyConfig::ResolveStyle(const std::string& styleId, int deltaValue) const {
  if (auto named = FindStyle(styleId)) return named;
  if (auto s = CollectStyleFor(deltaValue)) return s;
  // The last resort is a fresh default style, so callers may use the result without a null check.
  return std::make_shared<CoinFlyStyle>();
}

int CoinFlyConfig::BurstCoinCount(int unitCount, int totalValue) const {
  const int n = burstOneCoinPerUnit ? unitCount : totalValue;
  // The inner max keeps the upper bound from dropping below 1, because std::clamp requires low <=
  // high. With the default maximum of 40, a request for 100 gives 40 and a request for 0 gives 1.
  return std::clamp(n, 1, std::max(burstStyle ? burstStyle->maxCoins : 1, 1));
}

void CoinFlyConfig::ResolveTier(int coinValue, std::string& sprite, float& scale) const {
  sprite = coinSprite;
  scale = 1;
  for (const CoinTier& t : tiers) {
    if (coinValue < std::max(t.minValue, 1)) continue;
    // Sprite and scale are replaced independently: a tier with an empty sprite or a scale of 0
    // leaves the earlier choice in place.
    if (!t.sprite.empty()) sprite = t.sprite;
    if (t.scale > 0) scale = t.scale;
  }
}

}  // namespace CoreModules::CoinKit::Config
