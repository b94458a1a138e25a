#pragma once
// The coin-flight configuration asset: styles for bursts, collects and jackpots, named
// styles, value tiers (sprite and scale by the coins a sprite carries) and the pool limits.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "kits/presentation/coins/CoinFlyStyle.h"

namespace CoreModules::CoinKit {

namespace UI {
class CoinFlyItem;
}

struct NamedCoinFlyStyle {
  std::string id;
  std::shared_ptr<CoinFlyStyle> style;
};

struct CoinTier {
  int minValue = 1;
  std::string sprite;  // a sprite name; empty: none
  float scale = 0;
};

namespace Config {

struct CoinFlyConfig {
  bool enableFly = true;
  engine::Handle<UI::CoinFlyItem> coinPrefab;
  std::string coinSprite;
  engine::Vector2 coinSize{56, 56};
  std::vector<CoinTier> tiers;
  bool useScreenCenterWhenNoOrigin = true;
  engine::Vector2 centerOffset{0, 0};
  std::shared_ptr<CoinFlyStyle> burstStyle = DefaultBurstStyle();
  std::shared_ptr<CoinFlyStyle> collectStyle = DefaultCollectStyle();
  bool enableJackpotStyle = true;
  int jackpotThreshold = 50;
  std::shared_ptr<CoinFlyStyle> jackpotStyle = DefaultJackpotStyle();
  std::vector<NamedCoinFlyStyle> namedStyles;
  bool burstOneCoinPerUnit = true;
  CoinFlyTimeMode timeMode = CoinFlyTimeMode::Unscaled;
  int maxConcurrentCoins = 64;
  int prewarmCount = 24;
  bool useNestedCanvas = true;

  static std::shared_ptr<CoinFlyStyle> DefaultBurstStyle();
  static std::shared_ptr<CoinFlyStyle> DefaultCollectStyle();
  static std::shared_ptr<CoinFlyStyle> DefaultJackpotStyle();

  std::shared_ptr<CoinFlyStyle> FindStyle(const std::string& id) const;
  std::shared_ptr<CoinFlyStyle> ResolveStyle(const std::string& styleId, int deltaValue) const;
  std::shared_ptr<CoinFlyStyle> CollectStyleFor(int deltaValue) const;
  int BurstCoinCount(int unitCount, int totalValue) const;
  // Starts from coinSprite and scale 1; every tier the value reaches, in array order, may
  // replace them, so the last matching tier wins.
  void ResolveTier(int coinValue, std::string& sprite, float& scale) const;
};

}  // namespace Config
}  // namespace CoreModules::CoinKit
