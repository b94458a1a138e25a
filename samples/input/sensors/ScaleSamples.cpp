/*
 * Runs three samples on a ScaleInput: a status panel, an image that zooms and pans, and a map seen
 * through an orthographic camera. OnCreate looks up the component and disables the sample if there
 * is none; subscriptions are made on enable and dropped on disable through ScaleListener. The
 * image sample multiplies a recorded rest scale and limits movement around a recorded rest
 * position. The map sample changes the camera size and position instead, and settles on the
 * nearest preset size when a gesture ends.
 */
#include "samples/input/sensors/ScaleSamples.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/sensors/SensorCommon.h"

namespace CoreModules::InputManager::Examples::Gestures {

namespace {

using CoreModules::InputManagerSystem::Examples::SensorCommon::SetText;

// There is no default case, so a compiler that warns about unhandled enumerators can point here
// when one is added. The question mark covers values outside the enum.
const char* ModeName(ScaleInput::ScaleMode m) {
  switch (m) {
    case ScaleInput::ScaleMode::Instant: return "Instant";
    case ScaleInput::ScaleMode::Smooth: return "Smooth";
    case ScaleInput::ScaleMode::Continuous: return "Continuous";
    case ScaleInput::ScaleMode::Snapped: return "Snapped";
  }
  return "?";
}

const char* TargetName(ScaleInput::ScaleTarget t) {
  switch (t) {
    case ScaleInput::ScaleTarget::LocalScale: return "LocalScale";
    case ScaleInput::ScaleTarget::SpriteSize: return "SpriteSize";
    case ScaleInput::ScaleTarget::RectTransformSize: return "RectTransformSize";
    case ScaleInput::ScaleTarget::CameraSize: return "CameraSize";
    case ScaleInput::ScaleTarget::Custom: return "Custom";
  }
  return "?";
}

// A cancelled touch counts as lifted too; otherwise a pan could go on from a finger the system has
// taken away.
bool Lifted(const engine::Touch& t) { return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled; }

engine::Handle<engine::Transform> OwnTransform(engine::Component& c) {
  return engine::Handle<engine::Transform>(&c.Transform(), c.Owner().GetHandle().Ref());
}

}  // namespace

// --- shared subscriptions ------------------------------------------------------------------

void ScaleListener::Listen(ScaleInput* input) {
  // A null input is a normal case: the enable hooks pass the handle's result straight in, without
  // a check.
  if (!input) return;
  *_start = input->OnScaleStart().Listen([this](float s) { HandleScaleStart(s); });
  *_scaling = input->OnScaling().Listen([this](float s, float d) { HandleScaling(s, d); });
  *_complete = input->OnScaleComplete().Listen([this](float s, float d) { HandleScaleComplete(s, d); });
}

// Only the subscriptions are reset and their holders stay, so a later Listen can fill them again.
// The handlers capture this and must not outlive it.
void ScaleListener::Unlisten() {
  _start->Reset();
  _scaling->Reset();
  _complete->Reset();
}

// --- status panel --------------------------------------------------------------------------

void BasicScaleExample::OnCreate() {
  // An input assigned beforehand wins over the one on the same object.
  if (!_scaleInput) {
    if (auto* own = GetComponent<ScaleInput>()) _scaleInput = engine::HandleOf(*own);
  }
  if (!_scaleInput) {
    ::InputManagerSystemLog::Error("[BasicScaleExample] Không tìm thấy ScaleInput component!", this);
    SetEnabled(false);
    return;
  }
  if (!_targetTransform) _targetTransform = OwnTransform(*this);
}

void BasicScaleExample::OnEnable() { Listen(_scaleInput.Get()); }
void BasicScaleExample::OnDisable() { Unlisten(); }

void BasicScaleExample::ResetScale() {
  if (engine::Transform* t = _targetTransform.Get()) t->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
}

// Stores the range that StatusLines prints; the ScaleInput is not told of it here.
void BasicScaleExample::SetScaleRange(float minScale, float maxScale) {
  _minScale = minScale;
  _maxScale = maxScale;
}

void BasicScaleExample::ToggleVisualFeedback() {
  if (_scaleInput) _showVisualFeedback = !_showVisualFeedback;
}

// The first line is the title and the rest are rows. An empty list means there is nothing to draw,
// which is how OnGui knows to stay silent.
std::vector<std::string> BasicScaleExample::StatusLines() const {
  const ScaleInput* input = _scaleInput.Get();
  if (!_showDebugLogs || !input) return {};
  return {"<b>ScaleInput Status</b>",
          engine::Format("Is Scaling: {0}", input->IsScaling()),
          engine::Format("Current Scale: {0:F2}", input->CurrentScale()),
          engine::Format("Total Delta: {0:F3}", input->TotalScaleDelta()),
          engine::Format("Mode: {0}", ModeName(_scaleMode)),
          engine::Format("Target: {0}", TargetName(_scaleTarget)),
          engine::Format("Range: {0:F2} - {1:F2}", _minScale, _maxScale)};
}

void BasicScaleExample::OnGui() {
  const std::vector<std::string> lines = StatusLines();
  if (lines.empty()) return;
  // The panel's area at (10, 10), 300 x 200: the title larger, then one label a row.
  engine::Gui::Label(engine::Rect(10, 10, 300, 22), lines[0], engine::Color::white(), 14.0f);
  float y = 34.0f;
  // Rows start at 34 and are 22 apart. The limit leaves room for eight, the last at 188, so extra
  // lines are dropped and do not run out of the panel.
  for (std::size_t i = 1; i < lines.size() && y < 210.0f; ++i, y += 22.0f) engine::Gui::Label(engine::Rect(10, y, 300, 22), lines[i]);
}

// --- image zoom ----------------------------------------------------------------------------

void ImageZoomController::OnCreate() {
  if (auto* own = GetComponent<ScaleInput>()) _scaleInput = engine::HandleOf(*own);
  if (engine::Camera* main = engine::Camera::Main()) _mainCamera = engine::HandleOf(*main);
  if (!_imageTransform) _imageTransform = OwnTransform(*this);
  if (!_imageRectTransform) {
    if (engine::Transform* image = _imageTransform.Get()) {
      if (auto* rect = image->Owner().GetComponent<engine::UiRect>()) _imageRectTransform = engine::HandleOf(*rect);
    }
  }
  if (!_scaleInput) {
    ::InputManagerSystemLog::Error("[ImageZoomController] ScaleInput component not found!", this);
    SetEnabled(false);
  }
  if (engine::Transform* image = _imageTransform.Get()) {
    // Taken before the first zoom. Zooms multiply this scale and pan limits are measured from this
    // position, so repeated zooming does not build up error.
    _originalScale = image->localScale();
    _originalPosition = image->localPosition();
  }
}

void ImageZoomController::OnEnable() { Listen(_scaleInput.Get()); }
void ImageZoomController::OnDisable() { Unlisten(); }

// The tap comes first, so an animation it starts takes its first step in the same frame. The
// read-out comes last and shows a zoom that has just finished.
void ImageZoomController::OnUpdate() {
  HandleDoubleTap();
  if (_enablePanWhenZoomed) HandlePan();
  if (_isAnimatingZoom) StepZoomAnimation();
  if (const ScaleInput* input = _scaleInput.Get()) SetText(_zoomLevelText, engine::Format("Zoom: {0:F1}x", input->CurrentScale()));
}

void ImageZoomController::HandleDoubleTap() {
  const auto& touches = engine::Input::Touches();
  // A single touch counts when it ends. The mouse counts only with no touches present, so one tap
  // is not taken twice where touches also act as a mouse. Two or more touches are never a tap.
  const bool tapEnd = touches.size() == 1 ? touches[0].phase == engine::TouchPhase::Ended
                                          : engine::Input::MouseUp(0) && touches.empty();
  if (!tapEnd) return;
  const float now = engine::Time::Now();
  // The first tap of the scene has no tap before it, however early it comes.
  const bool isDouble = _tappedBefore && now - _lastTapTime < DOUBLE_TAP_THRESHOLD;
  // Stored before the early return, so a single tap becomes the first half of a possible pair.
  _lastTapTime = now;
  _tappedBefore = true;
  if (!isDouble) return;
  const ScaleInput* input = _scaleInput.Get();
  if (!input) return;
  // Toggles between the two ends: with limits 1 and 4, a scale of 2.5 goes back to 1, and a scale
  // of 1 goes to 4.
  StartZoomAnimation(input->CurrentScale() > _minZoom ? _minZoom : _maxZoom);
}

// The inner max keeps the upper bound from falling below the lower one, which std::clamp does not
// allow.
void ImageZoomController::SetZoomLevel(float zoomLevel) { StartZoomAnimation(std::clamp(zoomLevel, _minZoom, std::max(_minZoom, _maxZoom))); }

// The scale eases back over the animation time, but the position is restored at once.
void ImageZoomController::ResetToOriginal() {
  StartZoomAnimation(_minZoom);
  if (engine::Transform* image = _imageTransform.Get()) image->SetLocalPosition(_originalPosition);
}

// Records only the start and target; OnUpdate does the stepping. A non-finite target is refused,
// as it would reach the image's scale.
void ImageZoomController::StartZoomAnimation(float target) {
  const ScaleInput* input = _scaleInput.Get();
  if (!input || !std::isfinite(target)) return;
  _animationStartTime = engine::Time::Now();
  _animationStartScale = input->CurrentScale();
  _animationTargetScale = target;
  _isAnimatingZoom = true;
}

void ImageZoomController::StepZoomAnimation() {
  engine::Transform* image = _imageTransform.Get();
  // No duration: the zoom is there at once (no division by zero).
  const float t = _doubleTapZoomDuration > 0.0f
                      ? engine::Clamp01((engine::Time::Now() - _animationStartTime) / _doubleTapZoomDuration)
                      : 1.0f;
  // Eases in and out: the curve is flat at both ends. A quarter of the way in time gives 0.0625 *
  // 2.5 = 0.156, so a zoom from 1 to 3 is then at 1.31; at half time it is at 2.
  const float e = t * t * (3.0f - 2.0f * t);
  const float zoom = _animationStartScale + (_animationTargetScale - _animationStartScale) * e;
  // Multiplies the recorded scale and not the present one, so steps do not compound.
  if (image) image->SetLocalScale(_originalScale * zoom);
  if (t < 1.0f) return;
  _isAnimatingZoom = false;
  // The scale component is told the zoom the image now shows, so the read-out, the pan and
  // the next double tap see it (otherwise a second double tap would zoom in again).
  ScaleInput* input = _scaleInput.Get();
  // Applies only if the image is the component's own object. For another transform the component's
  // scale is left as it is.
  if (input && image == &input->Transform()) input->SetScale(zoom);
  if (engine::Approximately(zoom, _minZoom)) BackToOriginalPosition();
}

void ImageZoomController::BackToOriginalPosition() {
  if (engine::Transform* image = _imageTransform.Get()) image->SetLocalPosition(_originalPosition);
  // Clears the glide as well, or leftover speed could carry the image off again.
  _panVelocity = engine::Vector2();
}

// With no camera, screen coordinates stand in for world ones. HandlePan uses only differences
// between two results, so a constant offset does not matter.
engine::Vector3 ImageZoomController::ScreenToWorld(engine::Vector2 p) const {
  const engine::Camera* camera = _mainCamera.Get();
  return camera ? camera->ScreenToWorldPoint(engine::Vector3(p.x, p.y, 0.0f)) : engine::Vector3(p.x, p.y, 0.0f);
}

// Has three states: a held pointer drags the image, a released one lets it glide until the speed
// runs out, and at a scale of 1 or less nothing moves.
void ImageZoomController::HandlePan() {
  const ScaleInput* input = _scaleInput.Get();
  engine::Transform* image = _imageTransform.Get();
  if (!input || !image || input->CurrentScale() <= 1.0f) {
    _isPanning = false;
    return;
  }
  const auto& touches = engine::Input::Touches();
  bool pointer = false;
  engine::Vector2 p;
  // One finger drags. With more than one no pointer is taken, leaving those touches to the scale
  // gesture.
  if (touches.size() == 1) {
    if (!Lifted(touches[0])) {
      pointer = true;
      p = touches[0].position;
    }
  } else if (touches.empty() && engine::Input::MouseHeld(0)) {
    pointer = true;
    const engine::Vector3 m = engine::Input::MousePosition();
    p = engine::Vector2(m.x, m.y);
  }
  if (pointer) {
    // The first frame of a drag only records the position. Moving then would jump by the distance
    // from where the last drag ended.
    if (_isPanning) {
      image->SetPosition(image->position() + (ScreenToWorld(p) - ScreenToWorld(_lastTouchPosition)) * _panSpeed);
      // Kept in screen units, not world units, and overwritten on each drag frame, so the glide
      // takes the speed of the last one.
      _panVelocity = (p - _lastTouchPosition) * _panSpeed;
      if (_clampPanToBounds) ClampPositionToBounds();
    }
    _isPanning = true;
    _lastTouchPosition = p;
    return;
  }
  // Below 0.1 the glide counts as finished, since repeated damping alone brings the speed close to
  // 0 but not to it.
  if (_isPanning && _panVelocity.magnitude() > 0.1f) {
    const engine::Vector3 step = ScreenToWorld(_lastTouchPosition + _panVelocity) - ScreenToWorld(_lastTouchPosition);
    image->SetPosition(image->position() + step * engine::Time::DeltaTime());
    // Damping is applied once per frame: with 0.9 a speed of 10 goes to 9, then 8.1.
    _panVelocity = _panVelocity * _panDamping;
    if (_clampPanToBounds) ClampPositionToBounds();
  } else {
    _isPanning = false;
    _panVelocity = engine::Vector2();
  }
}

// Lets the image move from its rest position by half of what the zoom has added on each axis. A
// rest scale of 2 at zoom 3 adds 4, so it may move 2 to either side. The depth is left alone.
void ImageZoomController::ClampPositionToBounds() {
  const ScaleInput* input = _scaleInput.Get();
  engine::Transform* image = _imageTransform.Get();
  if (!input || !image) return;
  const float z = input->CurrentScale();
  // Zoomed out below 1 there is no room to move: the offset is 0, never a reversed range.
  const float hx = std::max(0.0f, (_originalScale.x * z - _originalScale.x) * 0.5f);
  const float hy = std::max(0.0f, (_originalScale.y * z - _originalScale.y) * 0.5f);
  engine::Vector3 p = image->localPosition();
  p.x = std::clamp(p.x, _originalPosition.x - hx, _originalPosition.x + hx);
  p.y = std::clamp(p.y, _originalPosition.y - hy, _originalPosition.y + hy);
  image->SetLocalPosition(p);
}

// A new gesture takes over from a running double-tap zoom; otherwise both would set the scale in
// the same frames.
void ImageZoomController::HandleScaleStart(float) { _isAnimatingZoom = false; }

void ImageZoomController::HandleScaling(float, float) {
  // Zooming out shrinks the room to move, so an image panned to the edge has to be pulled in as
  // the scale falls.
  if (_clampPanToBounds && _enablePanWhenZoomed) ClampPositionToBounds();
}

void ImageZoomController::HandleScaleComplete(float finalScale, float) {
  // Back at scale 1 the image returns to its rest position, removing any small offset the pan
  // left.
  if (engine::Approximately(finalScale, 1.0f)) BackToOriginalPosition();
}

// --- map zoom ------------------------------------------------------------------------------

void MapZoomController::OnCreate() {
  if (auto* own = GetComponent<ScaleInput>()) _scaleInput = engine::HandleOf(*own);
  if (!_targetCamera) {
    if (engine::Camera* main = engine::Camera::Main()) _targetCamera = engine::HandleOf(*main);
  }
  if (!_scaleInput) {
    ::InputManagerSystemLog::Error("[MapZoomController] ScaleInput component not found!", this);
    SetEnabled(false);
    return;
  }
  engine::Camera* camera = _targetCamera.Get();
  if (!camera) {
    ::InputManagerSystemLog::Error("[MapZoomController] Target camera not found!", this);
    SetEnabled(false);
    return;
  }
  // The zoom here is the orthographic size, which has no effect on a perspective camera.
  camera->orthographic = true;
  // Recorded before the sample changes the size; ResetZoom returns to it.
  _initialCameraSize = camera->orthographicSize;
}

void MapZoomController::OnEnable() { Listen(_scaleInput.Get()); }
void MapZoomController::OnDisable() { Unlisten(); }

void MapZoomController::OnUpdate() {
  const ScaleInput* input = _scaleInput.Get();
  // Fingers move during a scale gesture too, so panning waits until it is over.
  if (_enableCameraMovement && input && !input->IsScaling()) HandlePan();
  // Runs after the pan and on frames without one, because a change of size also changes how far
  // the camera may go.
  if (_useBoundaries) ClampCamera();
}

void MapZoomController::HandlePan() {
  engine::Camera* camera = _targetCamera.Get();
  if (!camera) return;
  const auto& touches = engine::Input::Touches();
  engine::Vector2 p;
  if (touches.size() == 1) {
    const engine::TouchPhase phase = touches[0].phase;
    // Only a touch in progress pans. A touch that has just begun or ended clears the flag, so the
    // next drag starts from its own position.
    if (phase != engine::TouchPhase::Moved && phase != engine::TouchPhase::Stationary) {
      _isPanning = false;
      return;
    }
    p = touches[0].position;
  } else if (touches.empty() && engine::Input::MouseHeld(0)) {
    const engine::Vector3 m = engine::Input::MousePosition();
    p = engine::Vector2(m.x, m.y);
  } else {
    _isPanning = false;
    return;
  }
  if (_isPanning) {
    const engine::Vector3 now = camera->ScreenToWorldPoint(engine::Vector3(p.x, p.y, 0.0f));
    const engine::Vector3 before = camera->ScreenToWorldPoint(engine::Vector3(_lastTouchPosition.x, _lastTouchPosition.y, 0.0f));
    engine::Transform& t = camera->Transform();
    // The camera moves against the drag so that the map follows the pointer: with pan speed 1,
    // dragging 0.5 units right moves the camera 0.5 left. Both points are converted with the same
    // camera pose, so their difference is the drag alone.
    t.SetPosition(t.position() - (now - before) * _cameraPanSpeed);
  }
  _lastTouchPosition = p;
  _isPanning = true;
}

void MapZoomController::ClampCamera() {
  engine::Camera* camera = _targetCamera.Get();
  if (!camera) return;
  const float s = camera->orthographicSize;
  // The orthographic size is half the view height, and the aspect gives half the width. Size 5 at
  // aspect 1.6 is 8 by 5, so on a map from -20 to 20 the centre may go from -12 to 12 in x.
  const engine::Vector2 half(s * camera->Aspect(), s);
  const engine::Vector3 lo = _mapBounds.min(), hi = _mapBounds.max();
  // A view larger than the map on an axis cannot fit: it is centred on the map there, so
  // the camera never leaves the bounds.
  const auto clampAxis = [](float v, float low, float high, float centre) {
    // This test must come before the clamp, which needs its bounds in order. On a map from -6 to 6
    // a half width of 8 gives 2 and -2, which are crossed.
    if (low > high) return centre;
    return std::clamp(v, low, high);
  };
  engine::Transform& t = camera->Transform();
  engine::Vector3 p = t.position();
  p.x = clampAxis(p.x, lo.x + half.x, hi.x - half.x, _mapBounds.center.x);
  p.y = clampAxis(p.y, lo.y + half.y, hi.y - half.y, _mapBounds.center.y);
  t.SetPosition(p);
}

// Applies a size and reports whether it was accepted, so callers move the level index only with
// the camera. It checks for a usable value but not the configured limits, which the free zoom
// applies itself.
bool MapZoomController::SetSize(float size) {
  engine::Camera* camera = _targetCamera.Get();
  if (!camera) return false;
  if (!std::isfinite(size) || size <= 0.0f) {
    ::InputManagerSystemLog::Warning(engine::Format("[MapZoomController] Ignored camera size {0}: it must be above 0.", size), this);
    return false;
  }
  camera->orthographicSize = size;
  return true;
}

void MapZoomController::SetZoomLevel(int levelIndex) {
  // Out-of-range indices are ignored, which lets ZoomOut ask for the next level without checking
  // for the end of the list.
  if (!_useZoomLevels || levelIndex < 0 || levelIndex >= static_cast<int>(_zoomLevels.size())) return;
  if (SetSize(_zoomLevels[static_cast<std::size_t>(levelIndex)])) _currentZoomLevelIndex = levelIndex;
}

// With levels, zooming in goes towards index 0, so the list has to run from the smallest size to
// the largest.
void MapZoomController::ZoomIn() {
  if (_useZoomLevels) {
    if (_currentZoomLevelIndex - 1 >= 0) SetZoomLevel(_currentZoomLevelIndex - 1);
    return;
  }
  if (const engine::Camera* camera = _targetCamera.Get())
    SetSize(std::clamp(camera->orthographicSize * 0.8f, _minCameraSize, std::max(_minCameraSize, _maxCameraSize)));
}

void MapZoomController::ZoomOut() {
  if (_useZoomLevels) {
    SetZoomLevel(_currentZoomLevelIndex + 1);
    return;
  }
  // The two factors are not inverses: size 10 zoomed in is 8, and zoomed out again it is 9.6.
  if (const engine::Camera* camera = _targetCamera.Get())
    SetSize(std::clamp(camera->orthographicSize * 1.2f, _minCameraSize, std::max(_minCameraSize, _maxCameraSize)));
}

void MapZoomController::ResetZoom() { SetSize(_initialCameraSize); }

// After a free gesture the camera moves to the closest preset, and the index follows so that
// ZoomIn and ZoomOut go on from there.
void MapZoomController::HandleScaleComplete(float, float) {
  const engine::Camera* camera = _targetCamera.Get();
  if (!_useZoomLevels || _zoomLevels.empty() || !camera) return;
  const float size = camera->orthographicSize;
  std::size_t best = 0;
  for (std::size_t i = 1; i < _zoomLevels.size(); ++i) {
    // With levels 3, 5 and 10, a size of 7 is 4, 2 and 3 away and settles on 5. The strict
    // comparison gives a tie to the earlier level, so 7.5 also settles on 5.
    if (std::fabs(_zoomLevels[i] - size) < std::fabs(_zoomLevels[best] - size)) best = i;
  }
  if (SetSize(_zoomLevels[best])) _currentZoomLevelIndex = static_cast<int>(best);
}

}  // namespace CoreModules::InputManager::Examples::Gestures
