/*
 * Turns pointer positions into world points and runs both drag state machines. A position passes
 * through ProjectToSpawnPlane, then ConstrainSpawnPoint, then an overlap test, and the result is
 * kept for the release. SpawnDragButton does this for each accepted drag event and finishes in
 * EndDrag; SpawnDragButtonHandler does it once per update and finishes in Finish, which leaves the
 * spawning to a callback. End drag and pointer up can both arrive for one gesture, so the
 * finishing step runs only while _isDragging is set.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "input/controls/SpawnDragButton.h"

namespace CoreModules::InputManagerSystem::UI {

namespace {
// The normals have unit length, so a dot product with one is a true distance along it.
engine::Vector3 PlaneNormal(SpawnPlaneKind plane) {
  switch (plane) {
    case SpawnPlaneKind::XY:
      return {0.0f, 0.0f, 1.0f};
    case SpawnPlaneKind::YZ:
      return {1.0f, 0.0f, 0.0f};
    default:
      return {0.0f, 1.0f, 0.0f};
  }
}

// The canvas camera wins over the main one. The result is null when neither exists, which
// ProjectToSpawnPlane answers with the origin.
engine::Camera* CameraFor(const engine::UiCanvas* canvas) {
  engine::Camera* own = CanvasCameraOf(canvas);
  return own ? own : engine::Camera::Main();
}
}  // namespace

engine::Vector3 ProjectToSpawnPlane(const engine::Camera* camera, engine::Vector2 screenPoint, SpawnPlaneKind plane,
                                    float h) {
  if (!camera) return engine::Vector3::zero();
  const engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
  const engine::Vector3 n = PlaneNormal(plane);
  const float facing = engine::Vector3::Dot(n, ray.direction);
  // A ray parallel to the plane never meets it and would divide by zero below.
  if (facing == 0.0f) return engine::Vector3::zero();
  // Solves n·(origin + t·direction) + h = 0 for t. On the XZ plane with h = 0, a ray starting at y
  // = 10 with direction.y = -0.5 gives -(10 + 0) / -0.5 = 20.
  const float distance = -(engine::Vector3::Dot(n, ray.origin) + h) / facing;
  // The negated comparison rejects NaN as well as hits at or behind the start of the ray.
  if (!(distance > 0.0f)) return engine::Vector3::zero();
  return engine::Vector3(ray.GetPoint(distance) + n * h);
}

// Snapping comes last so that the result lies on the grid, though rounding can carry it slightly
// past the radius. With the center at the origin, maxRadius 5 and grid 2, the point (10, 0, 0) is
// first scaled to (5, 0, 0); then 5 / 2 = 2.5 rounds to the even 2, which gives x = 4.
engine::Vector3 ConstrainSpawnPoint(engine::Vector3 p, const engine::Vector3& center, float maxRadius, bool snap,
                                    float grid) {
  if (maxRadius > 0.0f) {
    const engine::Vector3 offset = p - center;
    const float d = offset.magnitude();
    // Here d exceeds a positive maxRadius, so the division cannot meet zero.
    if (d > maxRadius) p = engine::Vector3(center + offset * (maxRadius / d));
  }
  // Cells are counted from the world origin, not from the center, and a grid size of zero or less
  // turns snapping off.
  if (snap && grid > 0.0f)
    for (int i = 0; i < 3; ++i) p[i] = RoundHalfEven(p[i] / grid) * grid;
  return p;
}

// ---- SpawnDragButton ----

void SpawnDragButton::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = "SpawnDragButton";
  t.Add("OnDragBegan", Events.OnDragBegan);
  t.Add("OnDragging", Events.OnDragging);
  t.Add("OnDragCancelled", Events.OnDragCancelled);
  t.Add("OnSpawnSuccess", Events.OnSpawnSuccess);
  t.Add("OnSpawnFailed", Events.OnSpawnFailed);
  t.Add("OnSpawnCallback", Events.OnSpawnCallback);
}

void SpawnDragButton::OnCreate() {
  engine::Object& o = Owner();
  if (auto* i = o.GetComponent<engine::UiImage>()) _image = engine::HandleOf(*i);
  if (auto* r = o.GetComponent<engine::UiRect>()) _rect = engine::HandleOf(*r);
  if (auto* c = engine::UiCanvas::Nearest(o)) _canvas = engine::HandleOf(*c);
  // Looked up once, so a camera that becomes the main one later is not picked up.
  if (auto* cam = CameraFor(_canvas.Get())) _cachedCamera = engine::HandleOf(*cam);
  // A source assigned beforehand wins over one found on the same object.
  if (!_audioSource)
    if (auto* s = o.GetComponent<engine::AudioSource>()) _audioSource = engine::HandleOf(*s);
  _inputData = std::make_shared<InputData>();
  _dragData = std::make_shared<DragData>();
  _dragData->InputData = _inputData;
  _preview = std::make_unique<SpawnPreviewController>(_validPreviewColor, _invalidPreviewColor);
  _cooldown = std::make_unique<SpawnCooldownController>(_cooldownTime, _cooldownFillImage);
  _validator = std::make_unique<SpawnPositionValidator>(_checkCollision, _collisionCheckRadius, _collisionLayerMask);
  BuildStrategy();
}

void SpawnDragButton::BuildStrategy() {
  switch (_spawnMode) {
    case SpawnMode::Instantiate:
      _strategy = std::make_shared<InstantiateSpawnStrategy>();
      break;
    case SpawnMode::FromPool:
      // Without a pool this strategy still works, because it falls back to plain instantiation.
      _strategy = std::make_shared<PoolSpawnStrategy>(_objectPool);
      break;
    case SpawnMode::Callback:
      // The strategy keeps a pointer into this component, so it must not be used after the
      // component is gone.
      _strategy = std::make_shared<CallbackSpawnStrategy>(&Events.OnSpawnCallback);
      break;
  }
}

void SpawnDragButton::OnEnable() { RefreshTint(); }

// Removing the ghost here keeps it from staying in the world while the button is disabled. The
// check covers a call before OnCreate.
void SpawnDragButton::OnDisable() {
  if (_preview.get()) _preview.get()->Cleanup();
}

// Cooldown outranks dragging, and dragging outranks the normal colour. Without an image on this
// object nothing is tinted, the icon included.
void SpawnDragButton::RefreshTint() {
  engine::UiImage* image = _image.Get();
  if (!image) return;
  const engine::Color c = IsOnCooldown() ? _cooldownColor : _isDragging ? _draggingColor : _normalColor;
  image->color = c;
  if (auto* icon = _buttonIcon.Get()) icon->color = c;
}

void SpawnDragButton::SetInteractable(bool value) {
  if (value == _interactable) return;
  _interactable = value;
  RefreshTint();
}

void SpawnDragButton::SetSpawnMode(SpawnMode mode) {
  _spawnMode = mode;
  BuildStrategy();
}

// The old controller is discarded together with any cooldown it was running, and the new one
// empties the fill image. A negative time becomes zero, which makes StartCooldown do nothing.
void SpawnDragButton::SetCooldownTime(float time) {
  _cooldownTime = std::max(time, 0.0f);
  _cooldown = std::make_unique<SpawnCooldownController>(_cooldownTime, _cooldownFillImage);
  RefreshTint();
}

void SpawnDragButton::ResetCooldown() {
  if (_cooldown.get()) _cooldown.get()->Reset();
  RefreshTint();
}

void SpawnDragButton::SetDragThreshold(float t) { _dragThreshold = std::clamp(t, MIN_DRAG_THRESHOLD, MAX_DRAG_THRESHOLD); }

void SpawnDragButton::OnValidate() {
  _dragThreshold = std::clamp(_dragThreshold, MIN_DRAG_THRESHOLD, MAX_DRAG_THRESHOLD);
  _collisionCheckRadius = std::max(_collisionCheckRadius, 0.1f);
  _gridSize = std::max(_gridSize, 0.1f);
}

void SpawnDragButton::EnableGesture() {
  _interactable = true;
  RefreshTint();
}

// A running drag ends through the normal release path, so a point last found valid is still
// spawned. SetInteractable(false) instead leaves the drag open, and OnDrag ignores its moves until
// the release.
void SpawnDragButton::DisableGesture() {
  _interactable = false;
  if (_isDragging) EndDrag();
  RefreshTint();
}

void SpawnDragButton::OnPointerDown(const engine::PointerEvent& e) { _dragStartPosition = e.position; }

void SpawnDragButton::OnBeginDrag(const engine::PointerEvent& e) {
  if (!_interactable || IsOnCooldown()) return;
  // The distance runs from the press, not from the previous event. With a threshold of 10, a press
  // at (100, 100) and a begin at (106, 108) are exactly 10 apart, which starts the drag.
  if (engine::Vector2::Distance(_dragStartPosition, e.position) < _dragThreshold) return;
  // Set before RefreshTint and FillPayload, which read it for the dragging colour and for a
  // FingerCount of 1.
  _isDragging = true;
  _currentDragPosition = e.position;
  _dragStartTime = engine::Time::Now();
  if (_showPreview) _preview.get()->CreatePreview(_previewPrefab ? _previewPrefab : _spawnPrefab, _currentWorldSpawnPosition);
  RefreshTint();
  PlayOneShot(_audioSource, _dragBeganSound, 1.0f);
  FillPayload(&e);
  Events.OnDragBegan.Invoke();
  _onDragBeganEvent.Invoke(_dragData);
}

void SpawnDragButton::OnDrag(const engine::PointerEvent& e) {
  // _isDragging filters out the moves of a gesture that OnBeginDrag refused.
  if (!_interactable || IsOnCooldown() || !_isDragging) return;
  _currentDragPosition = e.position;
  _currentWorldSpawnPosition = ConstrainSpawnPoint(
      ProjectToSpawnPlane(_cachedCamera.Get(), e.position, _spawnPlane, _spawnHeightOffset), Transform().position(),
      _maxDragRadius, _snapToGrid, _gridSize);
  // The constrained point is tested, not the raw projection, because that is where the object
  // would appear. EndDrag relies on this result and does not test again.
  _isValidSpawnPosition = _validator.get()->Validate(_currentWorldSpawnPosition);
  // Both preview calls do nothing when no ghost was created, so _showPreview needs no second
  // check.
  _preview.get()->UpdatePosition(_currentWorldSpawnPosition);
  _preview.get()->UpdateVisual(_isValidSpawnPosition);
  FillPayload(&e);
  Events.OnDragging.Invoke(_currentWorldSpawnPosition);
  _onDraggingEvent.Invoke(_dragData);
}

void SpawnDragButton::OnEndDrag(const engine::PointerEvent&) {
  if (_isDragging) EndDrag();
}

// Whichever of the two release events comes second finds _isDragging false and does nothing.
void SpawnDragButton::OnPointerUp(const engine::PointerEvent&) {
  if (_isDragging) EndDrag();
}

// The spawn comes first, so listeners of the end event run after the object exists. The payload is
// filled while _isDragging is still true, which is why the end event still reports a FingerCount
// of 1.
void SpawnDragButton::EndDrag() {
  const bool spawned = _isValidSpawnPosition && TrySpawn();
  FillPayload(nullptr);
  _onDragEndedEvent.Invoke(_dragData);
  _isDragging = false;
  _preview.get()->Cleanup();
  RefreshTint();
  if (spawned) {
    _cooldown.get()->StartCooldown();
    // The refresh above ran before the cooldown began, so a second one is needed to show the
    // cooldown colour. With a zero duration the tint stays normal.
    RefreshTint();
  } else {
    Events.OnDragCancelled.Invoke();
    PlayOneShot(_audioSource, _spawnFailedSound, 1.0f);
  }
}

bool SpawnDragButton::TrySpawn() {
  if (!_strategy || !_strategy->IsValid()) BuildStrategy();
  _context.Position = _currentWorldSpawnPosition;
  _context.Rotation = engine::Quaternion();
  _context.Prefab = _spawnPrefab;
  _context.Parent = _spawnParent;
  _context.ButtonId = _buttonId;
  engine::Handle<engine::Object> result = _strategy ? _strategy->Spawn(&_context) : engine::Handle<engine::Object>();
  // An empty handle means failure except in Callback mode, where the strategy has no object to
  // return. Such a spawn counts as done, and OnSpawnSuccess receives an empty handle.
  if (_spawnMode != SpawnMode::Callback && !result) {
    Events.OnSpawnFailed.Invoke();
    return false;
  }
  Events.OnSpawnSuccess.Invoke(_spawnMode == SpawnMode::Callback ? engine::Handle<engine::Object>() : result);
  PlayOneShot(_audioSource, _spawnSuccessSound, 1.0f);
  return true;
}

// Rewrites the DragData and InputData made in OnCreate for each event. TotalDelta, distance and
// direction run from the press to the current position, while DeltaPosition is only the step of
// this event.
void SpawnDragButton::FillPayload(const engine::PointerEvent* e) {
  DragData& d = *_dragData;
  d.StartScreenPosition = _dragStartPosition;
  d.CurrentScreenPosition = _currentDragPosition;
  d.DeltaPosition = e ? e->delta : engine::Vector2::zero();
  d.TotalDelta = _currentDragPosition - _dragStartPosition;
  d.DragDistance = d.TotalDelta.magnitude();
  d.WorldPosition = d.WorldCurrentPosition = _currentWorldSpawnPosition;
  d.DragDuration = engine::Time::Now() - _dragStartTime;
  d.FingerCount = _isDragging ? 1 : 0;
  // The limit is on the squared length, so a drag of 0.1 or less has no direction. This also keeps
  // a zero vector from being normalized.
  if (d.TotalDelta.sqrMagnitude() > 0.01f) {
    d.Direction = d.TotalDelta.normalized();
    float a = std::atan2(d.Direction.y, d.Direction.x) * 180.0f / std::numbers::pi_v<float>;
    // atan2 yields -180 to 180 degrees, and negative angles are moved up by a full turn. A drag
    // along (0, -1) gives -90 and is reported as 270.
    d.AngleDegrees = a < 0.0f ? a + 360.0f : a;
  } else {
    d.Direction = engine::Vector2::zero();
    d.AngleDegrees = 0.0f;
  }
  _inputData->FingerID = e ? e->pointerId : 0;
  _inputData->StartTime = _dragStartTime;
  _inputData->ScreenPosition = _currentDragPosition;
}

void SpawnDragButton::OnUpdate() {
  // Update returns true only on the call that ends the cooldown, so the tint is restored once and
  // not on every frame.
  if (_cooldown.get() && _cooldown.get()->Update()) RefreshTint();
  if (_isDragging) _preview.get()->UpdatePosition(_currentWorldSpawnPosition);
}

// ---- SpawnDragButtonHandler ----

void SpawnDragButtonHandler::OnCreate() {
  if (auto* cam = engine::Camera::Main()) _camera = engine::HandleOf(*cam);
}

// An empty handle selects the main camera as it is now. If there is none, _camera stays empty and
// points project to the origin.
void SpawnDragButtonHandler::SetCamera(engine::Handle<engine::Camera> camera) {
  _camera = camera;
  if (!_camera)
    if (auto* cam = engine::Camera::Main()) _camera = engine::HandleOf(*cam);
}

// Rises from 0 to 1: with _cooldownTime 4 and 1 elapsed it is 0.25. Idle also reads 0, so
// IsOnCooldown is needed to tell idle from just started.
float SpawnDragButtonHandler::CooldownProgress() const {
  if (!_isOnCooldown || _cooldownTime <= 0.0f) return 0.0f;
  return std::clamp((engine::Time::Now() - _cooldownStartTime) / _cooldownTime, 0.0f, 1.0f);
}

void SpawnDragButtonHandler::OnPointerDown(const engine::PointerEvent& e) { _dragStartPosition = e.position; }

void SpawnDragButtonHandler::OnBeginDrag(const engine::PointerEvent& e) {
  if (!Interactable()) return;
  if (engine::Vector2::Distance(_dragStartPosition, e.position) < _dragThreshold) return;
  _isDragging = true;
  _currentDragPosition = e.position;
  _onDragBegan.Invoke(e.position);
}

// Only stores the position and leaves the evaluation to OnUpdate. Several moves in one frame then
// cost one overlap query, and a pointer held still is rechecked as the camera or obstacles move.
void SpawnDragButtonHandler::OnDrag(const engine::PointerEvent& e) {
  if (_isDragging) _currentDragPosition = e.position;
}

void SpawnDragButtonHandler::OnUpdate() {
  // Comes before the drag check so that a cooldown also runs out while nothing is dragged.
  if (_isOnCooldown && CooldownProgress() >= 1.0f) _isOnCooldown = false;
  if (!_isDragging) return;
  _currentWorldPosition = ConstrainSpawnPoint(
      ProjectToSpawnPlane(_camera.Get(), _currentDragPosition, _spawnPlane, _spawnHeightOffset), Transform().position(),
      _maxDragRadius, _snapToGrid, _gridSize);
  // With the check turned off the query is skipped and each point counts as free. The radius may
  // go down to zero here, while SpawnPositionValidator keeps at least 0.1.
  _isValidSpawnPosition = !_checkCollision || !SphereBlocked(_currentWorldPosition, std::max(_collisionCheckRadius, 0.0f),
                                                             _collisionLayerMask, _overlapResults);
  _onDragging.Invoke(_currentWorldPosition, _isValidSpawnPosition);
}

// An unset OnSpawnAttempt ends as a cancelled drag. The callback runs while IsDragging() is still
// true, and the cooldown starts only if it returns true.
void SpawnDragButtonHandler::Finish() {
  const bool attempt = _isValidSpawnPosition && OnSpawnAttempt;
  const bool spawned = attempt && OnSpawnAttempt(_currentWorldPosition);
  _isDragging = false;
  if (spawned) {
    // With a zero time the flag must stay down, because CooldownProgress would return 0 and
    // OnUpdate would not clear it.
    if (_cooldownTime > 0.0f) {
      _isOnCooldown = true;
      _cooldownStartTime = engine::Time::Now();
    }
  } else {
    _onDragCancelled.Invoke();
  }
}

void SpawnDragButtonHandler::OnEndDrag(const engine::PointerEvent&) {
  if (Interactable() && _isDragging) Finish();
}

// Does not ask Interactable(), so a release closes the drag even if the button was switched off
// meanwhile.
void SpawnDragButtonHandler::OnPointerUp(const engine::PointerEvent&) {
  if (_isDragging) Finish();
}

// Drops the drag without calling OnSpawnAttempt. The flags are cleared before the event, so a
// listener that calls CancelDrag again gets an immediate return.
void SpawnDragButtonHandler::CancelDrag() {
  if (!_isDragging) return;
  _isDragging = false;
  _isValidSpawnPosition = false;
  _onDragCancelled.Invoke();
}

}  // namespace CoreModules::InputManagerSystem::UI
