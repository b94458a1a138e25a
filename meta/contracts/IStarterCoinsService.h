#pragma once
// The one-time starter coin gift as the screen flow presents and claims it.

#include "engine/delegates/Event.h"
#include "engine/format/EnumNames.h"

namespace Quorvel::Meta::StarterCoins {

enum class StarterCoinsPresentation : int { Popup = 0, Silent = 1 };
QV_ENUM_NAMES(StarterCoinsPresentation, Popup, Silent)

class IStarterCoinsService {
 public:
  virtual ~IStarterCoinsService() = default;
  virtual bool IsEnabled() const = 0;
  virtual StarterCoinsPresentation Presentation() const = 0;
  virtual float PresentDelaySeconds() const = 0;
  virtual void Prime() = 0;
  virtual bool TryGetPending(int& coins) = 0;
  virtual bool Claim(int& coins) = 0;
  // Raised with the coins of a successful claim.
  virtual engine::Event<int>& Claimed() = 0;
  // A successful Claim has staged its coins into the wallet with its record (see the
  // economy's gift payout): they are paid already and only announced.
  virtual bool StagesClaims() const { return false; }
};

// Disabled: no gift pending, every claim refused.
class NullStarterCoinsService final : public IStarterCoinsService {
 public:
  static NullStarterCoinsService& Instance();
  bool IsEnabled() const override { return false; }
  StarterCoinsPresentation Presentation() const override { return StarterCoinsPresentation::Popup; }
  float PresentDelaySeconds() const override { return 0.0f; }
  void Prime() override {}
  bool TryGetPending(int& coins) override {
    coins = 0;
    return false;
  }
  bool Claim(int& coins) override {
    coins = 0;
    return false;
  }
  engine::Event<int>& Claimed() override { return _claimed; }

 private:
  engine::Event<int> _claimed;
};

}  // namespace Quorvel::Meta::StarterCoins
