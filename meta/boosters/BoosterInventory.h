#pragma once
// How many charges of each booster the player owns. The persistent inventory keeps them in
// the stored preferences and saves them at every change, so a crash neither returns a spent
// charge nor loses a bought one; the memory inventory refills every level.

#include <map>

#include "core/BoosterId.h"

namespace Quorvel::Boosters {

struct BoosterConfig;

class IBoosterInventory {
 public:
  virtual ~IBoosterInventory() = default;
  virtual int Charges(BoosterId id) const = 0;
  virtual bool TrySpend(BoosterId id) = 0;
  virtual void Grant(BoosterId id, int amount) = 0;
  virtual void ResetForLevel(const BoosterConfig* config) = 0;
};

class PersistentBoosterInventory final : public IBoosterInventory {
 public:
  static constexpr const char* KeyPrefix = "Quorvel.Booster.";
  static constexpr const char* SeedPrefix = "Quorvel.Booster.Seeded.";

  // Reads every stored count; a negative or absurd one is refused (warning) and reads 0.
  PersistentBoosterInventory();

  int Charges(BoosterId id) const override;
  bool TrySpend(BoosterId id) override;
  // Saturates at BoosterLimits::MaxCharges; amounts of 0 or less change nothing.
  void Grant(BoosterId id, int amount) override;
  // Seeds each booster's free charges once per install.
  void ResetForLevel(const BoosterConfig* config) override;

 private:
  void Write(BoosterId id, int count);
  std::map<BoosterId, int> _charges;
};

class MemoryBoosterInventory final : public IBoosterInventory {
 public:
  int Charges(BoosterId id) const override;
  bool TrySpend(BoosterId id) override;
  void Grant(BoosterId id, int amount) override;
  // Every booster gets exactly its free charges.
  void ResetForLevel(const BoosterConfig* config) override;

 private:
  std::map<BoosterId, int> _charges;
};

}  // namespace Quorvel::Boosters
