/*
 * Lets the flight code drive a coin bar, sounds and vibration without knowing their classes. A
 * flight calls BeginFly with the old value, TickTo as sprites arrive and EndFly with the final
 * value. Callers ask for flights through ICoinFlyService, either with plain values or with a
 * CoinFlyRequest that can also name a style.
 */
#pragma once
// The bar side of a coin flight and the flight's sound and vibration hooks.

#include <functional>
#include <string>

#include "engine/core/Handle.h"

namespace engine {
class UiRect;
}

namespace CoreModules::CoinKit {

class ICoinBarFly {
 public:
  virtual ~ICoinBarFly() = default;
  virtual engine::UiRect* FlyTarget() const = 0;
  virtual bool IsFlying() const = 0;
  virtual void BeginFly(int from) = 0;
  virtual void TickTo(int value) = 0;
  virtual void EndFly(int to) = 0;
  virtual void SyncDisplayed(int value) = 0;
};

class ICoinFlyAudio {
 public:
  virtual ~ICoinFlyAudio() = default;
  virtual void OnBurstStarted(int coinCount) = 0;
  // index: sprites arrived so far, from 1.
  virtual void OnCoinArrived(int index, int count) = 0;
  virtual void OnBurstCompleted() = 0;
};

class ICoinFlyHaptics {
 public:
  virtual ~ICoinFlyHaptics() = default;
  virtual void OnCoinArrived(int index, int count) = 0;
  virtual void OnBurstCompleted() = 0;
};

struct CoinFlyRequest {
  engine::Handle<engine::UiRect> Origin;
  int FromValue = 0;
  int ToValue = 0;
  std::string StyleId;
  std::function<void()> OnComplete;
  // Negative when coins are lost. CoinFlyController flies only a positive delta and sets the bar
  // directly otherwise.
  int Delta() const { return ToValue - FromValue; }
};

class ICoinFlyService {
 public:
  virtual ~ICoinFlyService() = default;
  virtual bool HasTarget() const = 0;
  virtual bool IsBusy() const = 0;
  virtual void Fly(engine::Handle<engine::UiRect> origin, int fromValue, int toValue, std::function<void()> onComplete) = 0;
  virtual void Fly(CoinFlyRequest request) = 0;
  virtual void SyncDisplay(int displayed) = 0;
  virtual void CancelAll(bool finalizeValues) = 0;
};

}  // namespace CoreModules::CoinKit
