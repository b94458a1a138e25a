/*
 * Declares two pointer-driven buttons that share the projection and constraint functions but
 * differ in who does the work. SpawnDragButton holds a preview, a cooldown, a validator and a
 * strategy, and reports through scene events and payload events. SpawnDragButtonHandler keeps only
 * flags and a start time, and asks its owner to spawn through OnSpawnAttempt. In both, pointer
 * down has to come first, because it records the point that begin drag measures against, and
 * _isDragging then gates the moves and the release. The last evaluated point and its validity are
 * stored as members, and the release acts on them.
 */
#pragma once
// A UI button dragged out into the world to place an object: the pointer is projected onto
// a world plane, kept within a radius, snapped to a grid and checked for room, a tinted
// ghost follows it, and a release on a free point spawns through the mode's strategy and
// starts a cooldown. The lean twin leaves the spawning to its owner.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "input/controls/ControlSupport.h"
#include "input/controls/SpawnSupport.h"

namespace CoreModules::InputManagerSystem::UI {

// Each name gives the two axes the plane spans, and the remaining axis is its normal, so XZ has
// the normal (0, 1, 0).
enum class SpawnPlaneKind { XZ = 0, XY = 1, YZ = 2 };

// Where the camera's ray through `screenPoint` meets the plane n·p + h = 0, moved by h
// along n; the world origin without a camera, for a ray along the plane or a plane behind.
engine::Vector3 ProjectToSpawnPlane(const engine::Camera* camera, engine::Vector2 screenPoint, SpawnPlaneKind plane,
                                    float heightOffset);
// Kept within maxRadius of `center` (when above 0), then snapped per axis (ties to even).
engine::Vector3 ConstrainSpawnPoint(engine::Vector3 point, const engine::Vector3& center, float maxRadius,
                                    bool snapToGrid, float gridSize);

// OnCreate builds the helpers and the payload objects. The drag handlers use them without a null
// check, so they must not run before it. A cooldown blocks new drags without touching
// _interactable, which keeps the two states independent.
class SpawnDragButton : public engine::Component,
                        public GestureSwitch,
                        public iDragCore,
                        public InspectorEventSource,
                        public engine::IUiPointerDown,
                        public engine::IUiPointerUp,
                        public engine::IUiBeginDrag,
                        public engine::IUiDrag,
                        public engine::IUiEndDrag {
 public:
  // Limits for _dragThreshold in screen units. SetDragThreshold and OnValidate clamp to them, so
  // 0.2 becomes 1 and 250 becomes 100.
  static constexpr float MIN_DRAG_THRESHOLD = 1.0f;
  static constexpr float MAX_DRAG_THRESHOLD = 100.0f;
  // Selects which strategy BuildStrategy creates, and in TrySpawn also how the result is judged.
  enum class SpawnMode { Instantiate = 0, FromPool = 1, Callback = 2 };
  using SpawnPlane = SpawnPlaneKind;

  std::string _buttonId = "SpawnButton1";
  bool _interactable = true;
  // Measured in the units of engine::Time::Now(); zero means no cooldown. The controller receives
  // the value when it is built, so a change at run time has to go through SetCooldownTime.
  float _cooldownTime = 0.0f;
  SpawnMode _spawnMode = SpawnMode::Instantiate;
  engine::Handle<engine::Object> _spawnPrefab;
  engine::Handle<engine::Object> _spawnParent;
  SpawnPlane _spawnPlane = SpawnPlane::XZ;
  float _spawnHeightOffset = 0.0f;
  float _dragThreshold = 10.0f;
  // Zero or less means no limit. The distance is measured from this component's own transform
  // position.
  float _maxDragRadius = 0.0f;
  bool _snapToGrid = false;
  float _gridSize = 1.0f;
  bool _showPreview = true;
  // When this is empty, the ghost is made from _spawnPrefab instead.
  engine::Handle<engine::Object> _previewPrefab;
  engine::Color _validPreviewColor{0.0f, 1.0f, 0.0f, 0.5f};
  engine::Color _invalidPreviewColor{1.0f, 0.0f, 0.0f, 0.5f};
  // The validator takes the three collision settings when OnCreate builds it, so later writes to
  // these fields do not reach it.
  bool _checkCollision = true;
  float _collisionCheckRadius = 0.5f;
  // With every layer included, a floor collider within reach of the sphere counts as an obstacle
  // too.
  std::uint32_t _collisionLayerMask = engine::Layers::Everything;
  engine::Handle<engine::UiImage> _buttonIcon;
  engine::Handle<engine::UiImage> _cooldownFillImage;
  engine::Color _draggingColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  engine::Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _cooldownColor{0.5f, 0.5f, 0.5f, 1.0f};
  std::shared_ptr<engine::AudioClip> _dragBeganSound, _spawnSuccessSound, _spawnFailedSound;
  engine::Handle<engine::AudioSource> _audioSource;

  // OnSpawnFailed is raised only when a spawn was tried and gave no object. OnDragCancelled
  // follows each release that did not spawn, so a failed attempt raises both, in that order, while
  // a release on a blocked point raises only the second.
  struct SceneEvents {
    engine::Event<> OnDragBegan;
    engine::Event<engine::Vector3> OnDragging;
    engine::Event<> OnDragCancelled;
    engine::Event<engine::Handle<engine::Object>> OnSpawnSuccess;
    engine::Event<> OnSpawnFailed;
    CallbackSpawnStrategy::SpawnCallbackEvent OnSpawnCallback;
  } Events;

  PayloadEvent<DragData>& OnDragBeganEvent() { return _onDragBeganEvent; }
  PayloadEvent<DragData>& OnDraggingEvent() { return _onDraggingEvent; }
  PayloadEvent<DragData>& OnDragEndedEvent() { return _onDragEndedEvent; }
  // These overrides return the same three events as the accessors above, so listeners attached
  // through iDragCore and through the class end up on the same event.
  PayloadEvent<DragData>& OnDragBegan() override { return _onDragBeganEvent; }
  PayloadEvent<DragData>& OnDragging() override { return _onDraggingEvent; }
  PayloadEvent<DragData>& OnDragEnded() override { return _onDragEndedEvent; }
  void SetDragThreshold(float threshold) override;

  const std::string& ButtonId() const { return _buttonId; }
  void SetButtonId(std::string id) { _buttonId = std::move(id); }
  bool IsDragging() const { return _isDragging; }
  // Reads false until OnCreate has built the controller, so RefreshTint and the getters can be
  // called earlier.
  bool IsOnCooldown() const { return _cooldown.get() && _cooldown.get()->IsOnCooldown(); }
  float CooldownProgress() const { return _cooldown.get() ? _cooldown.get()->Progress() : 0.0f; }
  // Combines the owner's switch with the cooldown, whereas IsGestureEnabled reports the switch
  // alone and stays true during a cooldown.
  bool Interactable() const { return _interactable && !IsOnCooldown(); }
  void SetInteractable(bool value);
  const std::shared_ptr<IObjectPool>& ObjectPool() const { return _objectPool; }
  // Only stores the pool. BuildStrategy hands over the one it finds when it runs, so set the pool
  // before switching to FromPool.
  void SetObjectPool(std::shared_ptr<IObjectPool> pool) { _objectPool = std::move(pool); }
  void SetSpawnMode(SpawnMode mode);
  // The given strategy stays until SetSpawnMode is called, or until TrySpawn finds IsValid() false
  // and builds a new one from _spawnMode.
  void SetSpawnStrategy(std::shared_ptr<ISpawnStrategy> strategy) { _strategy = std::move(strategy); }
  void SetCooldownTime(float time);
  void ResetCooldown();
  engine::Vector3 CurrentWorldSpawnPosition() const { return _currentWorldSpawnPosition; }
  bool IsValidSpawnPosition() const { return _isValidSpawnPosition; }
  const SpawnPreviewController* Preview() const { return _preview.get().get(); }

  bool IsGestureEnabled() const override { return _interactable; }
  void EnableGesture() override;
  void DisableGesture() override;
  void OnValidate();

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

 protected:
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void BuildStrategy();
  void RefreshTint();
  // A null event marks the end of a drag: the delta and the pointer id are then written as zero.
  void FillPayload(const engine::PointerEvent* e);
  void EndDrag();
  bool TrySpawn();

  engine::Handle<engine::UiImage> _image;
  engine::Handle<engine::UiRect> _rect;
  engine::Handle<engine::UiCanvas> _canvas;
  engine::Handle<engine::Camera> _cachedCamera;
  bool _isDragging = false;
  engine::Vector2 _dragStartPosition, _currentDragPosition;
  engine::Vector3 _currentWorldSpawnPosition;
  // Result of the latest check in OnDrag; EndDrag attempts a spawn only when it is true.
  bool _isValidSpawnPosition = false;
  float _dragStartTime = 0.0f;
  engine::Fresh<std::unique_ptr<SpawnPreviewController>> _preview;
  engine::Fresh<std::unique_ptr<SpawnCooldownController>> _cooldown;
  engine::Fresh<std::unique_ptr<SpawnPositionValidator>> _validator;
  std::shared_ptr<ISpawnStrategy> _strategy;
  std::shared_ptr<IObjectPool> _objectPool;
  std::shared_ptr<DragData> _dragData;
  std::shared_ptr<InputData> _inputData;
  SpawnContext _context;
  PayloadEvent<DragData> _onDragBeganEvent, _onDraggingEvent, _onDragEndedEvent;
};

// Has no ghost, sounds or tint of its own. OnDragging passes the point and its validity to the
// owner on each update of a drag, so the owner can draw its own feedback.
class SpawnDragButtonHandler : public engine::Component,
                               public engine::IUiPointerDown,
                               public engine::IUiPointerUp,
                               public engine::IUiBeginDrag,
                               public engine::IUiDrag,
                               public engine::IUiEndDrag {
 public:
  using SpawnPlane = SpawnPlaneKind;

  std::string _buttonId = "SpawnButton1";
  bool _interactable = true;
  float _cooldownTime = 0.0f;
  SpawnPlane _spawnPlane = SpawnPlane::XZ;
  float _spawnHeightOffset = 0.0f;
  float _dragThreshold = 10.0f;
  float _maxDragRadius = 0.0f;
  bool _snapToGrid = false;
  float _gridSize = 1.0f;
  bool _checkCollision = true;
  float _collisionCheckRadius = 0.5f;
  std::uint32_t _collisionLayerMask = engine::Layers::Everything;

  engine::Event<engine::Vector2>& OnDragBegan() { return _onDragBegan; }
  engine::Event<engine::Vector3, bool>& OnDragging() { return _onDragging; }
  engine::Event<>& OnDragCancelled() { return _onDragCancelled; }
  // Spawns at the world point and answers whether it did.
  std::function<bool(engine::Vector3)> OnSpawnAttempt;

  void SetCamera(engine::Handle<engine::Camera> camera);
  engine::Vector3 CurrentWorldPosition() const { return _currentWorldPosition; }
  bool IsValidSpawnPosition() const { return _isValidSpawnPosition; }
  bool IsDragging() const { return _isDragging; }
  bool IsOnCooldown() const { return _isOnCooldown; }
  float CooldownProgress() const;
  bool Interactable() const { return _interactable && !_isOnCooldown; }
  void SetInteractable(bool value) { _interactable = value; }
  // The old start time can stay, because CooldownProgress looks at the flag before using it.
  void ResetCooldown() { _isOnCooldown = false; }
  void SetCooldownTime(float time) { _cooldownTime = std::max(time, 0.0f); }
  void CancelDrag();

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Finish();

  engine::Handle<engine::Camera> _camera;
  bool _isDragging = false;
  engine::Vector2 _dragStartPosition, _currentDragPosition;
  engine::Vector3 _currentWorldPosition;
  bool _isValidSpawnPosition = false;
  bool _isOnCooldown = false;
  float _cooldownStartTime = 0.0f;
  // Scratch space for the overlap query, kept as a member so that each update reuses it. Only the
  // number of hits matters, not the entries.
  std::array<engine::Collider*, 8> _overlapResults{};
  engine::Event<engine::Vector2> _onDragBegan;
  engine::Event<engine::Vector3, bool> _onDragging;
  engine::Event<> _onDragCancelled;
};

}  // namespace CoreModules::InputManagerSystem::UI
