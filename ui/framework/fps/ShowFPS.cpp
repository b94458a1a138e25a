/*
 * Ties the overlay's parts together. Each Step feeds the sampler, passes refreshed statistics to
 * the presenter, handles taps and dragging, and solves the layout at the end if something marked
 * it dirty; OnGui then draws the result. Outside play mode the sampler is not fed, and a fixed
 * preview text and curve take its place. Step relies on OnEnable having filled in the settings.
 */
#include "ui/framework/fps/ShowFPS.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/Application.h"
#include "engine/devices/Screen.h"
#include "ui/framework/fps/FpsOverlayPrefs.h"

namespace Ultil::Fps {

bool ShowFPS::ShippedBuild() {
#ifdef QV_DEVELOPMENT
  return false;
#else
  return true;
#endif
}

void ShowFPS::OnEnable() {
  if (!_settings) _settings = std::make_shared<FpsOverlaySettings>();
  if (_settings->DevBuildOnly() && ShippedBuild()) {
    SetEnabled(false);
    return;
  }
  if (!_renderer) _renderer = std::make_unique<ImguiFpsOverlayRenderer>();
  if (!_measure) {
    // Captures this and reads the presenter's current text at call time, so every solve measures
    // what is about to be drawn.
    _measure = [this](int size) { return _renderer ? _renderer->MeasureText(_presenter.Text(), size) : engine::Vector2(0, 0); };
  }
  // Read before a stored position overwrites the settings below, because both TryLoad and the drag
  // step take these values.
  _authoredAnchor = _settings->Anchor();
  _authoredOffset = _settings->RegionOffset();
  if (engine::Application::IsPlaying()) {
    // Only a parentless object is kept across loads. If another instance already holds the slot,
    // this one destroys its own object and leaves the rest of the setup undone.
    if (_settings->PersistAcrossScenes() && !Transform().parent()) {
      ShowFPS* kept = s_persistent.Get();
      if (kept && kept != this) {
        engine::Object::Destroy(Owner());
        return;
      }
      s_persistent = HandleAs<ShowFPS>();
      Owner().KeepAcrossLoads();
    }
    if (_settings->RememberRuntimePosition()) {
      FpsAnchor anchor;
      engine::Vector2 offset;
      if (FpsOverlayPrefs::TryLoad(_authoredAnchor, _authoredOffset, anchor, offset)) {
        _settings->SetAnchor(anchor);
        _settings->SetRegionOffset(offset);
      }
    }
    _isVisible = _settings->VisibleOnStart();
  } else {
    _isVisible = _previewInGameView;
  }
  _sampler.Reset();
  _presenter.PushPreview(*_settings);
  _presenter.ResetFeel(_isVisible);
  if (_renderer) _renderer->InvalidateGraph();
  _layoutDirty = true;
}

void ShowFPS::OnDisable() {
  _renderer.reset();
  _measure = {};
}

void ShowFPS::OnDestroy() {
  // A duplicate being destroyed must not clear the slot of the instance that was kept.
  if (s_persistent.Get() == this) s_persistent = {};
}

void ShowFPS::SetVisible(bool visible) {
  // Only a change from hidden to visible clears the samples; showing an already visible overlay
  // keeps its low and high.
  if (visible && !_isVisible) {
    _sampler.Reset();
    if (_renderer) _renderer->InvalidateGraph();
  }
  _isVisible = visible;
}

// The low and high are computed from the ring, so the whole history has to go with them.
void ShowFPS::ResetMinMax() {
  _sampler.Reset();
  if (_renderer) _renderer->InvalidateGraph();
}

bool ShowFPS::IsPointerOverPanel(engine::Vector2 screenPosition) const {
  return _rects.Panel.width > 0 && InRect(_rects.Panel, FpsToggleInput::ToGui(screenPosition));
}

void ShowFPS::OnUpdate() { Step(engine::Time::UnscaledDeltaTime()); }

void ShowFPS::Step(float dt) {
  FpsOverlaySettings& s = *_settings;
  if (engine::Application::IsPlaying()) {
    // Runs before the tick, so changed settings apply to this frame's sample.
    _sampler.Configure(s.HistorySize(), s.UpdateInterval(), s.ShowMinMax());
    const engine::Rect blocked = s.AllowRuntimeDrag() ? _rects.Panel : engine::Rect();
    if (_toggle.Poll(&s, blocked)) SetVisible(!_isVisible);
    if (_sampler.Tick(dt)) {
      _presenter.Push(_sampler.Stats(), s);
      if (_renderer) _renderer->InvalidateGraph();
      _layoutDirty = true;
    }
    if (s.AllowRuntimeDrag() && _presenter.Reveal > 0.001f) {
      if (_drag.Tick(&s, _authoredAnchor, _area, _rects.Panel, _authoredOffset)) _layoutDirty = true;
    }
  } else {
    _isVisible = _previewInGameView;
    if (_previewDirty) {
      _previewDirty = false;
      _presenter.PushPreview(s);
      _layoutDirty = true;
    }
  }
  // The external override can force the overlay to show but cannot hide it while it is visible in
  // its own right.
  const bool want = _isVisible || (ExternalVisibilityOverride && ExternalVisibilityOverride());
  _presenter.Tick(dt, want, s);
  const int w = engine::Screen::Width(), h = engine::Screen::Height();
  const engine::Rect safe = engine::Screen::SafeArea();
  // The safe area is compared as well because it can change while the width and height stay the
  // same.
  if (w != _lastScreenWidth || h != _lastScreenHeight || !(safe == _lastSafeArea)) {
    _lastScreenWidth = w;
    _lastScreenHeight = h;
    _lastSafeArea = safe;
    _layoutDirty = true;
  }
  if (_layoutDirty) SolveLayout();
}

void ShowFPS::SolveLayout() {
  _layoutDirty = false;
  _area = FpsLayoutSolver::ResolveRuntimeArea(*_settings);
  _rects = FpsLayoutSolver::Solve(_settings.get(), _area, static_cast<float>(engine::Screen::Height()), 1.0f, _measure);
}

void ShowFPS::OnGui() {
  if (!_renderer || _presenter.Reveal <= 0.001f) return;
  // Catches a MarkLayoutDirty call made after the last Step.
  if (_layoutDirty) SolveLayout();
  const int row = FpsOverlaySettings::VerticalCell(_settings->Anchor());
  // Cell 0 slides in from above, cell 1 only fades in place, and other cells slide in from below.
  const int slide = row == 0 ? -1 : (row == 1 ? 0 : 1);
  const IFpsHistory* history = engine::Application::IsPlaying() ? static_cast<const IFpsHistory*>(&_sampler)
                                                                : &FpsPreviewHistory::Instance();
  _renderer->Draw(_rects, _settings.get(), &_presenter, history, slide);
}

}  // namespace Ultil::Fps
