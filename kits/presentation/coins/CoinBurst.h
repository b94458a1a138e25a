/*
 * Takes a group of coin sprites from a filled-in setup to completion, one tick at a time. Setup
 * receives the CoinBurstSetup by value, so the caller can move its callbacks in and forget them.
 * CoinBurst then keeps the sprites, their flight states and the running clock, while
 * CoinFlightRunner owns the bursts through shared pointers, split into an active and a free list.
 */
#pragma once
// One animated group of coin sprites from a start point to a target rectangle, and the
// runner that ticks the running bursts once a frame and reuses finished ones.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "kits/presentation/coins/CoinBurstRecords.h"
#include "kits/presentation/coins/CoinFlyConfig.h"
#include "kits/presentation/coins/CoinFlyInterfaces.h"
#include "kits/presentation/coins/ui/CoinFlyItem.h"

namespace CoreModules::CoinKit {

class ICoinBurstHost {
 public:
  virtual ~ICoinBurstHost() = default;
  virtual engine::Vector2 ToLocal(engine::Vector3 worldPosition) const = 0;
  virtual void PunchTarget(engine::UiRect& target, const CoinFlyStyle& style) = 0;
};

// The pool and host are plain pointers, so the setup keeps neither alive; both have to outlast the
// burst that uses them. The config and style are shared and const, so they live on even if the
// caller drops its own references.
struct CoinBurstSetup {
  UI::ICoinVisualPool* pool = nullptr;
  ICoinBurstHost* host = nullptr;
  std::shared_ptr<const Config::CoinFlyConfig> config;
  std::shared_ptr<const CoinFlyStyle> style;
  engine::Handle<engine::UiRect> target;
  int count = 1;
  // Separate from count, and nothing in the setup ties the two together; CoinFlyController::Start
  // fills both from the same split.
  CoinFlightSplit split;
  engine::Vector2 start{0, 0};
  float coinScale = 1;
  std::function<void()> onCoinArrived;
  std::function<void()> onCoinSpawned;
  std::function<void()> onComplete;
  std::shared_ptr<ICoinFlyAudio> audio;
  std::shared_ptr<ICoinFlyHaptics> haptics;
};

class CoinBurst {
 public:
  void Setup(CoinBurstSetup setup);
  // True once the burst is finished.
  bool Tick(float dt);
  void Cancel(bool finalize);
  bool IsDone() const { return _done; }
  int Arrived() const { return _arrived; }
  int Count() const { return _count; }
  float Deadline() const { return _deadline; }
  // Hands out the live list by reference, so it must not be kept beyond the burst's life.
  const std::vector<CoinFlightState>& States() const { return _states; }

 private:
  bool TrySpawn(int i);
  void UpdateSprite(int i);
  void ApplyVisual(int i, float p);
  void Arrive(int i);
  void ForceFinish();
  void Complete();
  void DropReferences();

  std::vector<engine::Handle<UI::CoinFlyItem>> _items;
  std::vector<CoinFlightState> _states;
  UI::ICoinVisualPool* _pool = nullptr;
  ICoinBurstHost* _host = nullptr;
  std::shared_ptr<const Config::CoinFlyConfig> _config;
  std::shared_ptr<const CoinFlyStyle> _style;
  std::shared_ptr<ICoinFlyAudio> _audio;
  std::shared_ptr<ICoinFlyHaptics> _haptics;
  engine::Handle<engine::UiRect> _target;
  engine::Vector2 _start{0, 0};
  engine::Vector2 _cachedEnd{0, 0};
  engine::Ease _scatterEase = engine::Ease::OutQuad;
  engine::Ease _flyEase = engine::Ease::OutQuad;
  CoinFlightSplit _split;
  float _coinScale = 1;
  engine::Vector2 _coinSize{56, 56};
  std::function<void()> _onCoinArrived, _onCoinSpawned, _onComplete;
  int _count = 1;
  int _arrived = 0;
  float _time = 0;
  float _deadline = 0;
  // Starts true, so a burst that has never been set up already reports itself as done.
  bool _done = true;
};

class CoinFlightRunner {
 public:
  void Begin(CoinBurstSetup setup);
  void Tick(float deltaTime);
  void CancelAll(bool finalize);
  // Looks at the active list alone; bursts waiting in _free do not make the runner busy.
  bool IsBusy() const { return !_active.empty(); }
  int ActiveBurstCount() const { return static_cast<int>(_active.size()); }

 private:
  std::vector<std::shared_ptr<CoinBurst>> _active;
  std::vector<std::shared_ptr<CoinBurst>> _free;
};

}  // namespace CoreModules::CoinKit
