#pragma once
// The one-time booster gift of each booster lesson and the ledger that remembers it
// ("qv.tut.gift." + booster name in the stored preferences).

#include <memory>
#include <string>

#include "core/BoosterId.h"

namespace Quorvel::Boosters {
class IBoosterService;
}

namespace Quorvel::Tutorial {

class IBoosterGiftLedger {
 public:
  virtual ~IBoosterGiftLedger() = default;
  virtual bool WasGiven(Boosters::BoosterId id) = 0;
  virtual void MarkGiven(Boosters::BoosterId id) = 0;
  virtual void Reset(Boosters::BoosterId id) = 0;
};

class PlayerPrefsGiftLedger final : public IBoosterGiftLedger {
 public:
  // The key prefix is the given one ("qv.tut." when empty) followed by "gift.".
  explicit PlayerPrefsGiftLedger(const std::string& prefix);
  bool WasGiven(Boosters::BoosterId id) override;
  void MarkGiven(Boosters::BoosterId id) override;
  void Reset(Boosters::BoosterId id) override;
  std::string KeyOf(Boosters::BoosterId id) const;

 private:
  std::string _prefix;
};

class TutorialBoosterGift {
 public:
  explicit TutorialBoosterGift(IBoosterGiftLedger* ledger) : _ledger(ledger) {}
  // The charges granted: 0 without service or ledger, for an amount of 0 or less, when the
  // gift was given before, or when the grant did not raise the booster's charges.
  int TryGrant(Boosters::IBoosterService* boosters, Boosters::BoosterId id, int amount);

 private:
  IBoosterGiftLedger* _ledger;
};

}  // namespace Quorvel::Tutorial
