#pragma once
// The one-time starter gift's data: the asset, the rules, the stored record, its store,
// the player's history and the three rules the service applies.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/format/EnumNames.h"
#include "engine/reflect/Reflect.h"
#include "engine/resources/ConfigFields.h"
#include "meta/contracts/IStarterCoinsService.h"
#include "meta/economy/Clock.h"
#include "meta/economy/RecordStore.h"

namespace Quorvel::Meta::StarterCoins {

enum class StarterCoinsStatus : int { Undecided = 0, Pending = 1, Granted = 2, NotEligible = 3 };
QV_ENUM_NAMES(StarterCoinsStatus, Undecided, Pending, Granted, NotEligible)

struct StarterCoinsConfig {
  static constexpr const char* DefaultSlot = "qv_starter_coins";
  static constexpr std::size_t SaltLength = 25;
  static constexpr float MaxPresentDelaySeconds = 5.0f;

  bool enabled = true;
  int coins = 1000;
  bool includeReturningPlayers = false;
  StarterCoinsPresentation presentation = StarterCoinsPresentation::Popup;
  std::string saveSlot = DefaultSlot;
  // Tamper evidence for the record, set by the asset (empty: the save kit's default salt).
  std::string checksumSalt;
  float presentDelaySeconds = 0.6f;

  static std::shared_ptr<StarterCoinsConfig> Load(const std::string& name);
};
QV_CONFIG_FIELDS(StarterCoinsConfig, enabled, coins, includeReturningPlayers, presentation, saveSlot, checksumSalt,
                 presentDelaySeconds);
// The asset's numbers in range, each clamped with a warning: `coins` 1..CoinMath::AbsurdAmount
// (an absurd amount: the default), `presentation` Popup..Silent, `presentDelaySeconds` 0..5.
void SanitizeConfig(StarterCoinsConfig& config);

struct StarterCoinsState {
  static constexpr int CurrentSchema = 1;
  int schema = CurrentSchema;
  int status = static_cast<int>(StarterCoinsStatus::Undecided);
  std::int64_t decidedUtcTicks = 0;
  int decidedAtLevel = 0;
  int grantedCoins = 0;
  std::int64_t grantedUtcTicks = 0;

  StarterCoinsStatus Status() const;
  void SetStatus(StarterCoinsStatus value) { status = static_cast<int>(value); }
  bool operator==(const StarterCoinsState&) const = default;
};
QV_REFLECT(StarterCoinsState, schema, status, decidedUtcTicks, decidedAtLevel, grantedCoins, grantedUtcTicks)

struct StarterCoinsRules {
  int Coins = 1000;
  bool IncludeReturningPlayers = false;
  static StarterCoinsRules From(const StarterCoinsConfig& config);
};

class IPlayerHistory {
 public:
  virtual ~IPlayerHistory() = default;
  virtual bool HasPlayedBefore() const = 0;
};

// Stored level above 1 or any stored coins.
class ProgressPlayerHistory final : public IPlayerHistory {
 public:
  bool HasPlayedBefore() const override;
};

class IStarterCoinsStore {
 public:
  virtual ~IStarterCoinsStore() = default;
  virtual StarterCoinsState Load(bool& trusted) = 0;
  virtual bool Save(const StarterCoinsState& state) = 0;
};

class SaveLoadStarterCoinsStore final : public IStarterCoinsStore {
 public:
  static constexpr const char* DefaultSlot = StarterCoinsConfig::DefaultSlot;
  static constexpr const char* LogTag = "StarterCoins";
  SaveLoadStarterCoinsStore(const std::string& slot, const std::string& salt);
  explicit SaveLoadStarterCoinsStore(std::shared_ptr<CoreModules::SaveLoadSystem::iSaveService> save,
                                     const std::string& slot = DefaultSlot);
  // A record with an unknown status or a negative or absurd grant is refused as untrusted.
  StarterCoinsState Load(bool& trusted) override;
  bool Save(const StarterCoinsState& state) override { return _store.Save(state); }
  SaveLoadRecordStore<StarterCoinsState>& Records() { return _store; }

 private:
  SaveLoadRecordStore<StarterCoinsState> _store;
};

class StarterCoinsPolicy {
 public:
  StarterCoinsPolicy() = delete;
  // Decides an Undecided record; true when it changed.
  static bool Decide(StarterCoinsState& state, const StarterCoinsRules& rules, bool trusted, bool playedBefore,
                     std::int64_t utcNow, int currentLevel);
  // Coins owed: the gift for a Pending record, else 0.
  static int Evaluate(const StarterCoinsState& state, const StarterCoinsRules& rules);
  static void Apply(StarterCoinsState& state, const StarterCoinsRules& rules, std::int64_t utcNow);
};

}  // namespace Quorvel::Meta::StarterCoins
