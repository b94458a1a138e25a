/*
 * Declares the component through which callers start coin bursts, and which serves the flights as
 * their host for coordinate conversion and target punches. Config, audio and haptics are handed
 * over when Play is called, so they should be set before it.
 */
#pragma once
// The scene component in whose rectangle coin sprites move: it owns the burst runner,
// ticks it in its late update, and the pool of sprites it prepares on first use.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tweens/Tween.h"
#include "kits/presentation/coins/CoinBurst.h"

namespace engine {
class UiCanvas;
}

namespace CoreModules::CoinKit::UI {

class CoinBurstEffect : public engine::Component, public ICoinBurstHost {
 public:
  // Used when there is no config or its sprite name is empty.
  std::string _coinSprite;
  engine::Vector2 _coinSize{56, 56};
  // Used when Play gets no style; if this is null too, Play makes a default one.
  std::shared_ptr<CoinFlyStyle> _fallbackStyle = std::make_shared<CoinFlyStyle>();

  void Play(engine::UiRect* origin, engine::UiRect* target, int coinCount, const CoinFlightSplit& split,
            std::function<void()> onCoinArrived, std::function<void()> onComplete, std::function<void()> onCoinSpawned,
            float coinScale, std::shared_ptr<const CoinFlyStyle> style);
  // Every sprite carries one coin.
  void Play(engine::UiRect* origin, engine::UiRect* target, int coinCount, std::function<void()> onCoinArrived,
            std::function<void()> onComplete, float coinScale = 1, std::shared_ptr<const CoinFlyStyle> style = nullptr);

  // A different config ends the running flights and drops the pool, so pointers obtained from
  // Pool() must not be kept across this call.
  void SetConfig(std::shared_ptr<const Config::CoinFlyConfig> config);
  // Takes effect with the next Play, since a burst is given its audio when it begins.
  void SetAudio(std::shared_ptr<ICoinFlyAudio> audio) { _audio = std::move(audio); }
  void SetHaptics(std::shared_ptr<ICoinFlyHaptics> haptics) { _haptics = std::move(haptics); }
  void CancelAll(bool finalize) { (*_runner)->CancelAll(finalize); }
  bool IsPlaying() const { return (*_runner)->IsBusy(); }
  // Null until the first Play has built the pool, and again after SetConfig has dropped it.
  CoinFlyItemPool* Pool() const { return _pool->get(); }
  CoinFlightRunner& Runner() { return **_runner; }

  engine::Vector2 ToLocal(engine::Vector3 worldPosition) const override;
  void PunchTarget(engine::UiRect& target, const CoinFlyStyle& style) override;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PreparePool();

  std::shared_ptr<const Config::CoinFlyConfig> _config;
  engine::Fresh<std::unique_ptr<CoinFlightRunner>> _runner{std::make_unique<CoinFlightRunner>()};
  engine::Fresh<std::unique_ptr<CoinFlyItemPool>> _pool;
  std::shared_ptr<ICoinFlyAudio> _audio;
  std::shared_ptr<ICoinFlyHaptics> _haptics;
  engine::Fresh<engine::Handle<engine::UiRect>> _rt;
  engine::Fresh<engine::Tween> _punchTween;
  // Set by PreparePool and cleared by SetConfig, so the pool is built once per config.
  engine::Fresh<bool> _poolReady;
};

}  // namespace CoreModules::CoinKit::UI
