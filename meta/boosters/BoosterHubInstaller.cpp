/*
 * Installs a builder for the booster service into the gameplay factories; installing builds
 * nothing by itself, since configuration and inventory are resolved when the controller invokes
 * the builder.
 */
#include "meta/boosters/BoosterHubInstaller.h"

#include "engine/log/Log.h"
#include "gameplay/loop/GameplayController.h"

namespace Quorvel::Boosters {

void InstallBoosterHub(Flow::GameplayServiceFactories& services, BoosterHubSettings settings) {
  // The builder runs after this function has returned, so it owns the settings by move; a
  // reference capture would dangle.
  services.boosters = [settings = std::move(settings)](
                          Flow::GameplayController& controller) -> std::unique_ptr<IBoosterService> {
    std::shared_ptr<const BoosterConfig> config = settings.config ? settings.config : BoosterConfig::Load();
    if (!config) {
      engine::Log::Warning(
          "[Gameplay] No BoosterConfig assigned. Boosters will have no charges. Run Quorvel/Setup/Create Missing "
          "Config Assets, then assign it here.",
          &controller);
    }
    std::unique_ptr<IBoosterInventory> inventory =
        settings.inventory ? settings.inventory() : std::make_unique<PersistentBoosterInventory>();
    // The analytics callback is copied, leaving the captured settings usable if the builder runs
    // again.
    return std::make_unique<BoosterService>(std::move(config), std::move(inventory), controller.Bus(), &controller,
                                            settings.earnBoosterReport);
  };
}

}  // namespace Quorvel::Boosters
