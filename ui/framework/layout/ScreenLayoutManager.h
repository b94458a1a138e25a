#pragma once
// Applies the layout asset's entry for the screen to a camera (orthographic size, height
// offset from its first captured height, letterbox or pillarbox viewport) and to the root
// canvases (scaler match and reference resolution, a "SafeArea" panel around their content).
// It reapplies when the screen size changes, and once more a few frames later.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Rect.h"
#include "ui/framework/layout/ScreenLayoutConfig.h"

namespace Ultil::ScreenSetting {

class CameraLayoutApplicator final : public ICameraLayoutApplicator {
 public:
  static constexpr engine::Rect FullRect{0, 0, 1, 1};
  void Apply(engine::Camera* camera, const CameraLayoutData& data, float baseY) override;
  static engine::Rect ViewportFor(const CameraLayoutData& data);
};

class CanvasLayoutApplicator final : public ICanvasLayoutApplicator {
 public:
  static constexpr const char* SafeAreaPanelName = "SafeArea";
  void Apply(engine::UiCanvas* canvas, const CanvasLayoutData& data) override;
};

class ScreenLayoutManager : public engine::Component {
 public:
  std::shared_ptr<const ScreenLayoutConfig> _config;
  bool _manageCamera = true;
  engine::Handle<engine::Camera> _targetCamera;
  std::vector<engine::Handle<engine::UiCanvas>> _canvases;
  int _rotationSettleFrames = 2;
  bool _reapplyOnSceneLoaded = false;

  const ScreenLayoutConfig* Config() const { return _config.get(); }
  std::pair<int, int> LastAppliedSize() const { return {_lastWidth, _lastHeight}; }
  void SetApplicators(std::shared_ptr<ICameraLayoutApplicator> camera, std::shared_ptr<ICanvasLayoutApplicator> canvas);
  void Configure(std::shared_ptr<const ScreenLayoutConfig> config, bool manageCamera);
  void ApplyForCurrentScreen();
  void Refresh() { ApplyForCurrentScreen(); }
  void Apply(int width, int height);
  engine::Event<int, int>& LayoutApplied() { return _layoutApplied; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  std::shared_ptr<ICameraLayoutApplicator> _cameraApplicator = std::make_shared<CameraLayoutApplicator>();
  std::shared_ptr<ICanvasLayoutApplicator> _canvasApplicator = std::make_shared<CanvasLayoutApplicator>();
  std::vector<engine::Handle<engine::UiCanvas>> _discovered;
  float _cameraBaseY = 0;
  bool _baseYCaptured = false;
  int _lastWidth = 0, _lastHeight = 0;
  int _settleCountdown = 0;
  engine::Subscription _sceneHook;
  engine::Event<int, int> _layoutApplied;
};

}  // namespace Ultil::ScreenSetting
