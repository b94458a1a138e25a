#pragma once
// The seven places where a quality tier becomes concrete settings: the frame rate, the
// render pipeline, the physics engine, the effect budgets, the tile floor, and the slow-
// motion and hit-stop budgets the feel layer consults. Each sink remembers at creation the
// engine values it will overwrite and puts them back on Restore. Main thread only.

#include <functional>
#include <string_view>

#include "feel/contracts/IPerformanceTierSink.h"
#include "feel/contracts/TimeBudgets.h"

namespace engine {
struct RenderPipelineSettings;
}

namespace Quorvel::Performance {

// The display's vertical-sync count as the frame-rate sink reads and writes it. The windowed
// game installs the window's switch; headless the count reads 0 and writes go nowhere.
struct VSyncKnob {
  std::function<int()> read;
  std::function<void(int)> write;
};

class FrameRateSink final : public IPerformanceTierSink {
 public:
  explicit FrameRateSink(VSyncKnob vsync = {});
  std::string_view Name() const override { return "FrameRate"; }
  void Apply(PerformanceTier tier, const PerformanceTierProfile* profile) override;
  void Restore() override;

 private:
  VSyncKnob _vsync;
  int _originalTarget;
  int _originalVSync;
  int _refreshHz;
};

class RenderTierSink final : public IPerformanceTierSink {
 public:
  // Null: logs the "[Perf]" warning and stays inactive.
  explicit RenderTierSink(engine::RenderPipelineSettings* asset);
  std::string_view Name() const override { return "Render"; }
  void Apply(PerformanceTier tier, const PerformanceTierProfile* profile) override;
  void Restore() override;
  bool Valid() const { return _valid; }

 private:
  engine::RenderPipelineSettings* _asset;
  float _originalRenderScale = 1.0f;
  float _originalShadowDistance = 0.0f;
  int _originalCascades = 1;
  bool _valid = false;
};

class PhysicsTierSink final : public IPerformanceTierSink {
 public:
  // A bounce threshold above 0 is written to the physics engine at once.
  explicit PhysicsTierSink(float bounceThreshold);
  std::string_view Name() const override { return "Physics"; }
  void Apply(PerformanceTier tier, const PerformanceTierProfile* profile) override;
  void Restore() override;

 private:
  int _originalDefaultIterations;
  int _originalDefaultVelocityIterations;
  float _originalSleepThreshold;
  float _originalBounceThreshold;
};

class FxTierSink final : public IPerformanceTierSink {
 public:
  std::string_view Name() const override { return "Fx"; }
  void Apply(PerformanceTier tier, const PerformanceTierProfile* profile) override;
  void Restore() override;
};

class TileFloorTierSink final : public IPerformanceTierSink {
 public:
  std::string_view Name() const override { return "TileFloor"; }
  void Apply(PerformanceTier tier, const PerformanceTierProfile* profile) override;
  void Restore() override;
};

// Also the slow-motion budget; it keeps a copy of the last profile applied.
class SlowMotionTierSink final : public IPerformanceTierSink, public ISlowMotionBudget {
 public:
  std::string_view Name() const override { return "SlowMotion"; }
  void Apply(PerformanceTier tier, const PerformanceTierProfile* profile) override;
  void Restore() override { _hasProfile = false; }

  bool Enabled() const override;
  float ClampScale(float requested) const override;
  float ClampDuration(float requested) const override;
  bool AllowInterpolation() const override;

 private:
  bool _hasProfile = false;
  float _floor = 0.0f;
  float _durationScale = 0.0f;
  bool _interpolation = true;
};

// Also the hit-stop budget.
class HitStopTierSink final : public IPerformanceTierSink, public IHitStopBudget {
 public:
  std::string_view Name() const override { return "HitStop"; }
  void Apply(PerformanceTier tier, const PerformanceTierProfile* profile) override;
  void Restore() override { _hasProfile = false; }

  bool Enabled() const override { return !_hasProfile || _enabled; }
  float ScaleDuration(float requested) const override;

 private:
  bool _hasProfile = false;
  bool _enabled = true;
  float _durationScale = 0.0f;
};

}  // namespace Quorvel::Performance
