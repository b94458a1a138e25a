/*
 * Looks the flow up on each call, so a missing flow or configuration simply reads as coins off.
 */
#include "meta/economy/CoinEconomy.h"

#include "core/GameServices.h"
#include "gameplay/loop/IGameplayFlow.h"

namespace Quorvel::Meta {

bool CoinEconomy::Enabled() {
  Flow::IGameplayFlow* flow = nullptr;
  if (!Core::GameServices::TryGet(flow) || !flow) return false;
  const Flow::GameplayConfig* config = flow->Config();
  return config && config->coinsEnabled;
}

}  // namespace Quorvel::Meta
