#pragma once
// The win reward's settings record, held inside the gameplay configuration and handed to
// the win reward policy unread. (The policy that reads it belongs to the meta services.)

#include "engine/resources/ConfigFields.h"

namespace Quorvel::Meta::WinReward {

struct WinRewardSettings {
  int normalCoins = 15;
  int hardCoins = 40;
  int superHardCoins = 50;
  int coinsPerBallLeft = 0;
  int doubleRewardFromLevel = 20;  // below 1: every level
  int doubleMultiplier = 2;        // below 3 counts as 2
};

QV_CONFIG_FIELDS(WinRewardSettings, normalCoins, hardCoins, superHardCoins, coinsPerBallLeft, doubleRewardFromLevel,
                 doubleMultiplier);

}  // namespace Quorvel::Meta::WinReward
