#pragma once
// One gameplay-like frame with the feel and performance services running: the bootstrap
// (time authority, quality director with its sinks, monitor), the time service, the
// hit-stop, shake and field-of-view directors on a shaken camera, sounds through the audio
// kit and vibrations through the haptic kit. Shared by the allocation test and the
// benchmark, so both measure the same frame.

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/storage/StoredPreferences.h"
#include "feel/director/AudioKitGameplaySfx.h"
#include "feel/director/CameraFovImpulse.h"
#include "feel/director/CameraShaker.h"
#include "feel/director/FovDirector.h"
#include "feel/director/HapticService.h"
#include "feel/director/HitStopDirector.h"
#include "feel/director/ShakeDirector.h"
#include "feel/director/tests/FeelTicker.h"
#include "feel/performance/PerformanceBootstrap.h"
#include "kits/haptics/HapticManager.h"
#include "kits/haptics/LoggingHapticProvider.h"

namespace Quorvel::Feel::test {

class FeelFrameScene {
 public:
  explicit FeelFrameScene(engine::Runtime& rt) : _rt(rt) {
    engine::StoredPreferences::UseMemoryBackend();
    HapticKit::HapticManager::SetProviderFactory([p = _haptics] { return p; });
    Performance::PerformanceBootstrap::RegisterLoadHooks();
    rt.RegisterScene("Feel", [this] {
      _ticker = &engine::Object::Create("Feel").AddComponent<FeelTicker>();
      engine::Object& cam = engine::Object::Create("Camera");
      _shaker = &cam.AddComponent<CameraShaker>();
      _shaker->config = _config;
      _impulse = &cam.AddComponent<CameraFovImpulse>();
      _impulse->config = _config;
    });
    rt.LoadScene("Feel");
    auto* boot = Performance::PerformanceBootstrap::Instance();
    _stops = std::make_unique<HitStopDirector>(&_ticker->Service(), _config.get(), boot->HitStopBudget());
    _shakes = std::make_unique<ShakeDirector>(_shaker, _config.get(), nullptr);
    _fovs = std::make_unique<FovDirector>(_impulse, _config.get(), nullptr);
    _sfx = std::make_unique<AudioKitGameplaySfx>(_config.get());
    _vibration = std::make_unique<HapticService>(_config->hapticCooldown);
  }
  ~FeelFrameScene() {
    HapticKit::HapticManager::SetProviderFactory(nullptr);
    engine::LoadHooks::Remove("PerformanceBootstrap.Install");
  }

  // A burst of hits and breaks every twelfth frame, a finale every two hundred, then the
  // frame itself.
  void Frame() {
    ++_frame;
    if (_frame % 12 == 0) {
      for (int i = 0; i < 20; ++i) {
        _stops->Request(i == 0 ? HitStopMoment::FirstImpact : HitStopMoment::Break, 0.04f);
        _shakes->Request(ShakeMoment::MultiBreak, 1.0f);
        _fovs->Request(FovMoment::HeavyBreak, 1.0f);
        _sfx->PlayHit(Objects::ObjectFamily::Can, i == 0);
        _sfx->PlayBreak(Objects::ObjectFamily::JamJar, i);
        _vibration->Play(i == 0 ? HapticStrength::Medium : HapticStrength::Light);
      }
    }
    if (_frame % 60 == 0) {
      _stops->BeginVolley();
      _shakes->BeginVolley();
      _fovs->BeginVolley();
    }
    if (_frame % 200 == 0) {
      _ticker->Service().RequestSlowMotion(_config->finalBlowTimeScale, _config->finalBlowDuration);
      _shakes->Request(ShakeMoment::TableCleared, 1.0f);
      _fovs->Request(FovMoment::TableCleared, 1.0f);
      _vibration->Play(HapticStrength::Heavy);
    }
    _haptics->Clear();  // the recorder keeps its capacity
    _rt.Step();
  }

 private:
  engine::Runtime& _rt;
  std::shared_ptr<GameplayFeelConfig> _config = std::make_shared<GameplayFeelConfig>();
  std::shared_ptr<HapticKit::LoggingHapticProvider> _haptics = std::make_shared<HapticKit::LoggingHapticProvider>(false);
  FeelTicker* _ticker = nullptr;
  CameraShaker* _shaker = nullptr;
  CameraFovImpulse* _impulse = nullptr;
  std::unique_ptr<HitStopDirector> _stops;
  std::unique_ptr<ShakeDirector> _shakes;
  std::unique_ptr<FovDirector> _fovs;
  std::unique_ptr<AudioKitGameplaySfx> _sfx;
  std::unique_ptr<HapticService> _vibration;
  int _frame = 0;
};

}  // namespace Quorvel::Feel::test
