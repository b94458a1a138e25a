/*
 * Applies the configured layout to one camera and a set of canvases whenever the screen size calls
 * for it. Startup, scene loads, Configure and the per-frame size check all end in Apply, which
 * fetches the data for the size and hands it to the two applicators. The applicators change the
 * engine objects and are built to be run repeatedly on the same ones. Listeners are told last,
 * once the camera and canvases have been handled.
 */
#include "ui/framework/layout/ScreenLayoutManager.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "engine/math/Vector.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasScaler.h"
#include "engine/ui/UiRect.h"

namespace Ultil::ScreenSetting {

engine::Rect CameraLayoutApplicator::ViewportFor(const CameraLayoutData& d) {
  if (!d.HasLetterbox() || d.ScreenAspect <= 0) return FullRect;
  if (d.LetterboxMinAspect > 0 && d.LetterboxMinAspect > d.ScreenAspect) {
    const float h = d.ScreenAspect / d.LetterboxMinAspect;
    return {0, (1 - h) / 2, 1, h};
  }
  if (d.LetterboxMaxAspect > 0 && d.LetterboxMaxAspect < d.ScreenAspect) {
    const float w = d.LetterboxMaxAspect / d.ScreenAspect;
    return {(1 - w) / 2, 0, w, 1};
  }
  return FullRect;
}

void CameraLayoutApplicator::Apply(engine::Camera* camera, const CameraLayoutData& data, float baseY) {
  if (!camera) return;
  if (camera->orthographic && data.HasBaseOrthoSize()) camera->orthographicSize = data.BaseOrthoSize;
  // Built from the base height and not the camera's current one, so repeated applies end at the
  // same place.
  const float target = baseY + data.OffsetY;
  engine::Transform& t = camera->Transform();
  engine::Vector3 p = t.position();
  if (!engine::Approximately(p.y, target)) {
    p.y = target;
    t.SetPosition(p);
  }
  const engine::Rect v = ViewportFor(data);
  const engine::Rect& r = camera->rect;
  if (r.x != v.x || r.y != v.y || r.width != v.width || r.height != v.height) camera->rect = v;
}

void CanvasLayoutApplicator::Apply(engine::UiCanvas* canvas, const CanvasLayoutData& data) {
  if (!canvas) return;
  engine::Object& o = canvas->Owner();
  // A scaler in another mode is left alone, but the safe-area step below still runs.
  if (engine::UiCanvasScaler* s = o.GetComponent<engine::UiCanvasScaler>();
      s && s->uiScaleMode == engine::CanvasScaleMode::ScaleWithScreenSize) {
    s->matchWidthOrHeight = data.MatchWidthOrHeight;
    if (data.HasReferenceResolution()) s->referenceResolution = data.ReferenceResolution;
  }
  if (!data.ApplySafeArea) return;
  engine::Transform& root = o.Transform();
  for (engine::Object* child : root.Children()) {
    // A panel from an earlier apply is reused and the method ends here; otherwise each apply would
    // wrap the children in one more panel.
    if (child->Name() == SafeAreaPanelName && child->GetComponent<engine::UiRect>()) {
      if (!child->GetComponent<engine::SafeAreaFitter>()) child->AddComponent<engine::SafeAreaFitter>();
      return;
    }
  }
  // Copied before the panel is created, so the list does not contain the panel itself and stays
  // unchanged while the children move.
  const std::vector<engine::Object*> existing = root.Children();
  engine::Object& panel = engine::Object::Create(SafeAreaPanelName, root);
  engine::UiRect& rect = panel.AddComponent<engine::UiRect>();
  // Full-stretch anchors with zero offsets make the panel cover the root before the fitter is
  // added.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  for (engine::Object* child : existing) {
    if (engine::UiRect* r = child->GetComponent<engine::UiRect>()) {
      r->SetParent(&panel.Transform());
    } else {
      child->Transform().SetParent(&panel.Transform(), false);
    }
  }
  rect.SetSiblingIndex(0);
  panel.AddComponent<engine::SafeAreaFitter>();
}

void ScreenLayoutManager::SetApplicators(std::shared_ptr<ICameraLayoutApplicator> camera,
                                         std::shared_ptr<ICanvasLayoutApplicator> canvas) {
  // A null argument keeps the current applicator, since Apply calls both without a test.
  if (camera) _cameraApplicator = std::move(camera);
  if (canvas) _canvasApplicator = std::move(canvas);
}

void ScreenLayoutManager::Configure(std::shared_ptr<const ScreenLayoutConfig> config, bool manageCamera) {
  _config = std::move(config);
  _manageCamera = manageCamera;
  if (_config) ApplyForCurrentScreen();
}

void ScreenLayoutManager::ApplyForCurrentScreen() { Apply(engine::Screen::Width(), engine::Screen::Height()); }

void ScreenLayoutManager::Apply(int width, int height) {
  if (!_config) {
    engine::Log::Warning("[ScreenLayoutManager] Chưa gán ScreenLayoutConfig — bỏ qua apply.", this);
    return;
  }
  // Recorded before the work starts, so the next OnUpdate sees a change only if the screen differs
  // from this size.
  _lastWidth = width;
  _lastHeight = height;
  if (_manageCamera) {
    engine::Camera* camera = _targetCamera.Get() ? _targetCamera.Get() : engine::Camera::Main();
    if (camera) {
      // Taken once, before the first offset is written. With base 2 and offset 1 every apply gives
      // 3; reading it again each time would give 3, then 4.
      if (!_baseYCaptured) {
        _baseYCaptured = true;
        _cameraBaseY = camera->Transform().position().y;
      }
      _cameraApplicator->Apply(camera, _config->GetCameraLayout(width, height), _cameraBaseY);
    }
  }
  _discovered.clear();
  // An explicit canvas list replaces discovery entirely, so the exclusion names do not apply to
  // it.
  if (!_canvases.empty()) {
    _discovered = _canvases;
  } else if (_config->_autoDiscoverCanvases) {
    if (engine::Runtime* rt = engine::Runtime::CurrentOrNull()) {
      for (engine::UiCanvas* c : rt->FindAll<engine::UiCanvas>(true)) {
        if (c->IsRootCanvas() && !_config->IsCanvasExcluded(c->Owner().Name())) _discovered.push_back(engine::HandleOf(*c));
      }
    }
  }
  for (const engine::Handle<engine::UiCanvas>& h : _discovered) {
    // Handles are resolved one by one, so a canvas that no longer exists is skipped.
    if (engine::UiCanvas* c = h.Get()) _canvasApplicator->Apply(c, _config->GetCanvasLayout(width, height, c->Owner().Name()));
  }
  _layoutApplied.Invoke(width, height);
}

void ScreenLayoutManager::OnCreate() {
  if (_config && _config->_applyOnStart) ApplyForCurrentScreen();
}

void ScreenLayoutManager::OnEnable() {
  // The hook test prevents a second subscription while one is held.
  if (!_reapplyOnSceneLoaded || _sceneHook) return;
  engine::Handle<ScreenLayoutManager> self = HandleAs<ScreenLayoutManager>();
  _sceneHook = engine::Runtime::Current().SceneLoaded().Listen([self](const engine::SceneInfo&, engine::SceneLoadMode) {
    // The callback holds a handle instead of this, so it does nothing once the manager is gone.
    if (ScreenLayoutManager* m = self.Get(); m && m->_config) m->ApplyForCurrentScreen();
  });
}

// Emptying the hook also lets the next OnEnable subscribe again.
void ScreenLayoutManager::OnDisable() { _sceneHook = {}; }

void ScreenLayoutManager::OnUpdate() {
  if (!_config || !_config->_listenScreenChange) return;
  const int w = engine::Screen::Width(), h = engine::Screen::Height();
  if (w != _lastWidth || h != _lastHeight) {
    Apply(w, h);
    // A size change applies at once and restarts the countdown, then one more apply follows when
    // the size has held still. With 3 settle frames, that is on the third unchanged frame; after
    // that the count rests at zero and nothing repeats.
    _settleCountdown = _rotationSettleFrames;
  } else if (_settleCountdown > 0 && --_settleCountdown == 0) {
    Apply(w, h);
  }
}

}  // namespace Ultil::ScreenSetting
