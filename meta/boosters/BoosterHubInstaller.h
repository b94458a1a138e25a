#pragma once
// Puts the booster hub into the gameplay controller's scene-built services. The builder runs
// in the controller's creation call: it takes the given configuration, else the asset
// "BoosterConfig" (without either it warns, and the boosters have no charges), a new
// inventory (the persistent one unless the settings give another), the controller's bus and
// the controller as the gate.

#include <functional>
#include <memory>

#include "gameplay/loop/GameplayServiceFactories.h"
#include "meta/boosters/BoosterConfig.h"
#include "meta/boosters/BoosterInventory.h"
#include "meta/boosters/BoosterService.h"

namespace Quorvel::Boosters {

struct BoosterHubSettings {
  std::shared_ptr<const BoosterConfig> config;  // null: the asset
  std::function<std::unique_ptr<IBoosterInventory>()> inventory;  // unset: PersistentBoosterInventory
  // The economy's resource analytics; unset: no reports.
  EarnBoosterReport earnBoosterReport;
};

void InstallBoosterHub(Flow::GameplayServiceFactories& services, BoosterHubSettings settings = {});

}  // namespace Quorvel::Boosters
