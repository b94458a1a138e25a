#pragma once
// Test scaffolding: a component that owns the feel layer's time service over the installed
// time authority and the tier's slow-motion budget, and ticks it every frame on unscaled
// time, as the feel director will.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "feel/director/HitStopService.h"
#include "feel/performance/PerformanceBootstrap.h"

namespace Quorvel::Feel::test {

class FeelTicker final : public engine::Component {
 public:
  FeelTicker() = default;
  FeelTicker(const FeelTicker&) = delete;

  HitStopService& Service() { return *_service; }

 protected:
  void OnCreate() override {
    auto* boot = Performance::PerformanceBootstrap::Instance();
    _service = std::make_unique<HitStopService>(0.06f, SlowMotionSettings::Default(),
                                                Performance::PerformanceBootstrap::Clock(),
                                                boot ? boot->SlowMotionBudget() : nullptr);
  }
  void OnUpdate() override { _service->Tick(engine::Time::UnscaledDeltaTime()); }

 private:
  std::unique_ptr<HitStopService> _service;
};

}  // namespace Quorvel::Feel::test
