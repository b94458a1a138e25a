#pragma once
// The coin kit's flight sound hook: a burst of one coin or more plays the CoinFly UI sound;
// arrivals and the burst's end are silent.

#include "kits/presentation/coins/CoinFlyInterfaces.h"

namespace Quorvel::UI {

class AudioKitCoinFlyAudio : public CoreModules::CoinKit::ICoinFlyAudio {
 public:
  void OnBurstStarted(int coinCount) override;
  void OnCoinArrived(int /*index*/, int /*count*/) override {}
  void OnBurstCompleted() override {}
};

}  // namespace Quorvel::UI
