#pragma once
// The coin kit's flight sound hook: a burst of one coin or more plays the CoinFly UI sound;
// arrivals and the burst's end are silent.

namespace Quorvel::UI {

class AudioKitCoinFlyAudio {
 public:
  virtual ~AudioKitCoinFlyAudio() = default;
  virtual void OnBurstStarted(int coinCount);
  virtual void OnCoinArrived(int /*index*/, int /*count*/) {}
  virtual void OnBurstCompleted() {}
};

}  // namespace Quorvel::UI
