#pragma once
// The frame-rate overlay: samples the unscaled frame time, shows the rate, frame time, low
// and high and a history graph in a small panel on the debug GUI, fades and slides in and
// out, toggles on a multi-tap and can be dragged to another anchor (the spot is stored).
// With DevBuildOnly set it switches itself off in a shipped build.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "ui/framework/fps/FpsLayoutSolver.h"
#include "ui/framework/fps/FpsOverlayPresenter.h"
#include "ui/framework/fps/FpsRuntimeDragController.h"
#include "ui/framework/fps/FpsSampler.h"
#include "ui/framework/fps/FpsToggleInput.h"
#include "ui/framework/fps/ImguiFpsOverlayRenderer.h"

namespace Ultil::Fps {

class ShowFPS : public engine::Component {
 public:
  std::shared_ptr<FpsOverlaySettings> _settings;
  bool _previewInGameView = true;
  static inline std::function<bool()> ExternalVisibilityOverride;

  // Whether this build counts as shipped for DevBuildOnly (no development tools compiled in).
  static bool ShippedBuild();

  FpsOverlaySettings* Settings() const { return _settings.get(); }
  void Show() { SetVisible(true); }
  void Hide() { _isVisible = false; }
  void Toggle() { SetVisible(!_isVisible); }
  bool IsVisible() const { return _isVisible; }
  int CurrentFps() const { return _sampler.Stats().Fps; }
  int MinFps() const { return _sampler.Stats().MinFps; }
  int MaxFps() const { return _sampler.Stats().MaxFps; }
  void ResetMinMax();
  engine::Rect PanelGuiRect() const { return _rects.Panel; }
  bool IsPointerOverPanel(engine::Vector2 screenPosition) const;
  void MarkLayoutDirty() { _layoutDirty = true; }

  const FpsOverlayPresenter& Presenter() const { return _presenter; }
  const FpsSampler& Sampler() const { return _sampler; }
  static ShowFPS* Persistent() { return s_persistent.Get(); }
  // The per-frame step with the unscaled frame time (the update calls it).
  void Step(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnGui() override;

 private:
  void SetVisible(bool visible);
  void SolveLayout();

  static inline engine::Handle<ShowFPS> s_persistent;
  FpsSampler _sampler;
  FpsOverlayPresenter _presenter;
  FpsToggleInput _toggle;
  FpsRuntimeDragController _drag;
  std::unique_ptr<IFpsOverlayRenderer> _renderer;
  FpsMeasure _measure;
  bool _isVisible = false;
  bool _layoutDirty = true;
  bool _previewDirty = true;
  FpsPanelRects _rects;
  engine::Rect _area;
  int _lastScreenWidth = 0, _lastScreenHeight = 0;
  engine::Rect _lastSafeArea;
  FpsAnchor _authoredAnchor = FpsAnchor::TopLeft;
  engine::Vector2 _authoredOffset;
};

}  // namespace Ultil::Fps
