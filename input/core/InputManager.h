#pragma once
// The scene component at the centre of the touch-input library. Once per frame it reads the
// touches (or the mouse when no finger touches), turns them into per-finger records, runs the
// built-in recognition and raises the library's events: finger down, move, rest, up and
// cancel; tap, double and triple tap, long tap, drag, swipe, flick, hold, pinch and rotate.
// It also answers queries about the fingers that are down and holds the runtime
// configuration that recognition reads.
//
// Scene values: set the public fields while the object is inactive, then activate it; set-up
// runs when the component is created (in the object's first active frame). Its frame step
// runs early in the per-frame phase, so consumers' own updates see this frame's events.
// Main thread only; handlers run synchronously inside the frame step.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "input/core/GestureConfigManager.h"
#include "input/core/GestureManager.h"
#include "input/core/GesturePriorityManager.h"
#include "input/core/InputEventDispatcher.h"
#include "input/core/InputFilterFactory.h"
#include "input/core/InputManagerConfig.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/core/InputManagerSettings.h"
#include "input/core/InputPerformanceProfiler.h"
#include "input/core/InputProcessor.h"
#include "input/core/InputStateTracker.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

class InputManager : public engine::Component, public iInputManager {
 public:
  static constexpr int ERROR_LOG_INTERVAL_FRAMES = 300;
  static constexpr float DEFAULT_INPUT_RADIUS = 50.0f;
  static constexpr int MOUSE_FINGER_ID = -1;

  // --- scene values ----------------------------------------------------------------------
  std::shared_ptr<InputManagerSettings> _settings;  // a default instance when none
  InputMode _defaultMode = InputMode::TwoD;
  engine::Handle<engine::Camera> _inputCamera;
  std::shared_ptr<InputManagerConfig> _runtimeConfig;  // the default record when none
  bool _enableDebugLogs = false;
  bool _showDebugInfo = false;

  InputManager();
  // Copies the scene values; the clone sets itself up anew.
  InputManager(const InputManager& other);
  ~InputManager() override;

  int ExecutionOrder() const override { return -100; }

  // --- properties --------------------------------------------------------------------------
  InputMode CurrentMode() const override { return _currentMode; }
  void SetCurrentMode(InputMode mode) override { _currentMode = mode; }
  // The assigned camera, else the main camera, else the first camera in the scene
  // (remembered once found). Without any, null; a lookup in a frame whose count is a
  // multiple of 300 logs "[InputManager] NO CAMERA FOUND IN SCENE!".
  engine::Camera* InputCamera() override;
  void SetInputCamera(engine::Camera* camera) override;
  bool HasActiveInput() const override { return _stateTracker && _stateTracker->HasActiveInput(); }
  int ActiveInputCount() const override { return _stateTracker ? _stateTracker->ActiveInputCount() : 0; }
  bool IsEnabled() const override { return _isEnabled; }
  bool IsPaused() const override { return _isPaused; }
  bool IsInitialized() const { return _isInitialized; }
  std::uint32_t RaycastLayerMask() const { return _raycastLayerMask; }
  void SetRaycastLayerMask(std::uint32_t mask) { _raycastLayerMask = mask; }
  float RaycastDistance() const { return _raycastDistance; }
  void SetRaycastDistance(float distance) { _raycastDistance = distance; }
  GestureConfigManager& GestureConfigs();
  std::shared_ptr<TapGestureConfig> TapConfig() { return GestureConfigs().GetTapConfig(); }
  std::shared_ptr<DragGestureConfig> DragConfig() { return GestureConfigs().GetDragConfig(); }
  std::shared_ptr<SwipeGestureConfig> SwipeConfig() { return GestureConfigs().GetSwipeConfig(); }
  std::shared_ptr<HoldGestureConfig> HoldConfig() { return GestureConfigs().GetHoldConfig(); }
  std::shared_ptr<PinchGestureConfig> PinchConfig() { return GestureConfigs().GetPinchConfig(); }
  std::shared_ptr<RotateGestureConfig> RotateConfig() { return GestureConfigs().GetRotateConfig(); }
  std::shared_ptr<LongTapGestureConfig> LongTapConfig() { return GestureConfigs().GetLongTapConfig(); }
  std::shared_ptr<FlickGestureConfig> FlickConfig() { return GestureConfigs().GetFlickConfig(); }
  std::shared_ptr<MultiTouchGestureConfig> MultiTouchConfig() { return GestureConfigs().GetMultiTouchConfig(); }

  // --- events ------------------------------------------------------------------------------
  PayloadEvent<InputData>& OnInputBegan() override { return Dispatcher().OnInputBegan; }
  PayloadEvent<InputData>& OnInputMoved() override { return Dispatcher().OnInputMoved; }
  PayloadEvent<InputData>& OnInputStationary() override { return Dispatcher().OnInputStationary; }
  PayloadEvent<InputData>& OnInputEnded() override { return Dispatcher().OnInputEnded; }
  PayloadEvent<InputData>& OnInputCanceled() override { return Dispatcher().OnInputCanceled; }
  PayloadEvent<TapData>& OnTap() override { return Dispatcher().OnTap; }
  PayloadEvent<TapData>& OnDoubleTap() override { return Dispatcher().OnDoubleTap; }
  PayloadEvent<TapData>& OnTripleTap() override { return Dispatcher().OnTripleTap; }
  PayloadEvent<LongTapData>& OnLongTap() override { return Dispatcher().OnLongTap; }
  PayloadEvent<DragData>& OnDragBegan() override { return Dispatcher().OnDragBegan; }
  PayloadEvent<DragData>& OnDragging() override { return Dispatcher().OnDragging; }
  PayloadEvent<DragData>& OnDragEnded() override { return Dispatcher().OnDragEnded; }
  PayloadEvent<SwipeData>& OnSwipe() override { return Dispatcher().OnSwipe; }
  PayloadEvent<SwipeData>& OnSwipeUp() override { return Dispatcher().OnSwipeUp; }
  PayloadEvent<SwipeData>& OnSwipeDown() override { return Dispatcher().OnSwipeDown; }
  PayloadEvent<SwipeData>& OnSwipeLeft() override { return Dispatcher().OnSwipeLeft; }
  PayloadEvent<SwipeData>& OnSwipeRight() override { return Dispatcher().OnSwipeRight; }
  PayloadEvent<FlickData>& OnFlick() override { return Dispatcher().OnFlick; }
  PayloadEvent<FlickData>& OnFlickUp() override { return Dispatcher().OnFlickUp; }
  PayloadEvent<FlickData>& OnFlickDown() override { return Dispatcher().OnFlickDown; }
  PayloadEvent<FlickData>& OnFlickLeft() override { return Dispatcher().OnFlickLeft; }
  PayloadEvent<FlickData>& OnFlickRight() override { return Dispatcher().OnFlickRight; }
  PayloadEvent<HoldData>& OnHoldBegan() override { return Dispatcher().OnHoldBegan; }
  PayloadEvent<HoldData>& OnHolding() override { return Dispatcher().OnHolding; }
  PayloadEvent<HoldData>& OnHoldEnded() override { return Dispatcher().OnHoldEnded; }
  PayloadEvent<HoldData>& OnHoldCanceled() override { return Dispatcher().OnHoldCanceled; }
  // A pinch or rotate that began ends with its last payload when a finger of the pair
  // lifts or is cancelled (or the two-finger gesture otherwise stops).
  PayloadEvent<PinchData>& OnPinchBegan() override { return Dispatcher().OnPinchBegan; }
  PayloadEvent<PinchData>& OnPinching() override { return Dispatcher().OnPinching; }
  PayloadEvent<PinchData>& OnPinchEnded() override { return Dispatcher().OnPinchEnded; }
  PayloadEvent<RotateData>& OnRotateBegan() override { return Dispatcher().OnRotateBegan; }
  PayloadEvent<RotateData>& OnRotating() override { return Dispatcher().OnRotating; }
  PayloadEvent<RotateData>& OnRotateEnded() override { return Dispatcher().OnRotateEnded; }
  // Declared for the multi-touch interface; the pipeline never raises them.
  PayloadEvent<MultiTouchGestureData>& OnMultiTouchBegan() override { return Dispatcher().OnMultiTouchBegan; }
  PayloadEvent<MultiTouchGestureData>& OnMultiTouching() override { return Dispatcher().OnMultiTouching; }
  PayloadEvent<MultiTouchGestureData>& OnMultiTouchEnded() override { return Dispatcher().OnMultiTouchEnded; }
  // Declared for the drag interface; the pipeline never raises them.
  PayloadEvent<DragData>& OnDragBeganWithWorldPosition() override { return _onDragBeganWithWorldPosition; }
  PayloadEvent<DragData>& OnDraggingWithWorldPosition() override { return _onDraggingWithWorldPosition; }
  PayloadEvent<DragData>& OnDragEndedWithWorldPosition() override { return _onDragEndedWithWorldPosition; }
  PayloadEvent<DragData>& OnDraggingWithWorldDelta() override { return _onDraggingWithWorldDelta; }
  PayloadEvent<DragData>& OnMultiFingerDrag() override { return _onMultiFingerDrag; }
  PayloadEvent<DragData>& OnDragFingerAdded() override { return _onDragFingerAdded; }
  PayloadEvent<DragData>& OnDragFingerRemoved() override { return _onDragFingerRemoved; }
  PayloadEvent<DragData>& OnDragOnObject() override { return _onDragOnObject; }
  PayloadEvent<DragData>& OnDragInBounds() override { return _onDragInBounds; }
  PayloadEvent<DragData>& OnDragNotOverUI() override { return _onDragNotOverUI; }
  PayloadEvent<DragData>& OnDragWithVelocity() override { return _onDragWithVelocity; }
  PayloadEvent<DragData>& OnDragWithMomentum() override { return _onDragWithMomentum; }
  PayloadEvent<DragData>& OnDragStopped() override { return _onDragStopped; }
  PayloadEvent<DragData>& OnDragInertia() override { return _onDragInertia; }

  // --- control -----------------------------------------------------------------------------
  void EnableInput() override { _isEnabled = true; }
  // Ends a pinch or rotate under way (its ended events, once), then drops every finger's
  // state without further events. Fingers still down when input is enabled again are
  // ignored until they lift.
  void DisableInput() override;
  void PauseInput() override { _isPaused = true; }
  void ResumeInput() override { _isPaused = false; }
  // As DisableInput, without disabling.
  void ResetAllInputs() override;
  void SetFilteringPreset(FilteringPreset preset) override;
  void SetDefaultInputFilter(std::shared_ptr<iInputFilter> filter) override;

  // --- queries (the first active input is the earliest finger still down) -------------------
  engine::Vector2 GetCurrentScreenPosition() const override;
  engine::Vector3 GetCurrentWorldPosition() const override;
  engine::Vector3 GetDragWorldPosition() const override { return GetCurrentWorldPosition(); }
  bool IsInputAtPosition(engine::Vector2 screenPosition, float radius = DEFAULT_INPUT_RADIUS) const override;
  bool IsInputOnObject(const engine::Object* object) override;
  std::shared_ptr<InputData> GetInputData(int fingerID) const override;
  std::vector<std::shared_ptr<InputData>> GetAllActiveInputs() const override;
  std::shared_ptr<InputData> GetInputByFingerID(int fingerID) const override;
  engine::Vector2 GetPreviousScreenPosition() const override;
  engine::Vector2 GetDeltaPosition() const override;
  float GetTotalDragDistance() const override;
  float GetDragDistanceThisFrame() const override { return GetDeltaPosition().magnitude(); }
  engine::Vector2 GetDragDirection() const override;
  engine::Vector2 GetDragDirectionNormalized() const override;
  engine::Vector2 GetDragVelocity() const override;
  float GetDragDuration() const override;
  float GetDragAngleDegrees() const override;
  engine::Vector3 GetDragWorldDelta() const override;
  int GetDragFingerCount() const override;
  // The same list every call, emptied and refilled.
  const std::vector<int>& GetActiveDragFingers() override;
  engine::Vector2 GetDragScreenCenter() const override;
  engine::Vector2 GetLastDragScreenCenter() const override;
  bool IsDragInBounds(const engine::Rect& bounds) const override;
  bool IsDragging() const override;

  // --- configuration -------------------------------------------------------------------------
  // The live record: a caller's edits take effect at once.
  std::shared_ptr<InputManagerConfig> GetConfiguration() const { return _runtimeConfig; }
  // A copy becomes the live configuration; null logs an error and keeps the current one.
  void SetConfiguration(const std::shared_ptr<InputManagerConfig>& config);
  void ResetConfigurationToDefault();
  void ApplyConfigurationPartial(const std::shared_ptr<InputManagerConfig>& config);
  void SetTapThreshold(float threshold) override;
  void SetTapMaxDistance(float distance) override;
  void SetMultiTapInterval(float interval) override;
  void SetDragThreshold(float threshold) override;
  void SetSwipeThreshold(float threshold) override;
  void SetSwipeMinVelocity(float velocity) override;
  void SetHoldThreshold(float threshold) override;
  void SetMultiTouchEnabled(bool enabled) override;
  void SetGestureEnabled(GestureType type, bool enabled) override;
  bool IsGestureEnabled(GestureType type) const override;
  bool IsGestureEnabled() const override;
  void EnableGesture() override;
  void DisableGesture() override;
  void SetLongTapDuration(float duration) override;
  void SetMaxMovementDistance(float distance) override;
  void SetFlickVelocityThreshold(float velocity) override;
  void SetMinFlickDistance(float distance) override;
  void SetMaxFlickDuration(float duration) override;
  void SetWorldPositionCalculation(engine::Camera* camera, CameraConversionMode mode, float distance) override;
  void SetDragSensitivity(float) override {}
  void SetDragSmoothing(float, float) override {}
  void SetDragMode(DragMode) override {}
  void SetDragConstraints(const DragConstraints&) override {}
  void SetMultiFingerMode(MultiFingerMode) override {}
  void SetDragScreenBounds(const engine::Rect&) override {}
  void SetDragRaycastLayers(std::uint32_t) override {}
  void SetIgnoreStartedOverUI(bool) override {}

  // --- diagnostics ---------------------------------------------------------------------------
  void SetProfilingEnabled(bool enable, bool detailedLogs = false);
  PerformanceMetrics& GetPerformanceMetrics();
  void LogPerformanceReport();
  void SetGestureConflictMode(ConflictResolutionMode mode);
  void SetGesturePriority(GestureType type, int priority);
  std::string GetPriorityDebugInfo() const;
  std::string GetPoolStatistics() const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  InputEventDispatcher& Dispatcher();
  void FrameStep();
  void HandleTouchBegan(int fingerID, engine::Vector2 position, float pressure);
  void HandleTouchMoved(int fingerID, engine::Vector2 position);
  void HandleTouchStationary(int fingerID, engine::Vector2 position);
  void HandleTouchEnded(int fingerID, engine::Vector2 position);
  void HandleTouchCanceled(int fingerID);
  void ProcessTwoFingers();
  void EndTwoFingerGesture();
  void CleanupFinger(int fingerID);
  engine::Vector2 FilterPosition(int fingerID, engine::Vector2 position);
  std::shared_ptr<iInputFilter> CreateFingerFilter() const;
  void UpdateRecord(InputData& data, engine::Vector2 position);
  void UpdateWorldPosition(InputData& data);
  engine::Camera* FindCamera() const;
  std::shared_ptr<InputData> FirstActiveInput() const;

  std::unique_ptr<InputProcessor> _inputProcessor;
  std::shared_ptr<InputStateTracker> _stateTracker;
  std::unique_ptr<GestureManager> _gestureManager;
  std::unique_ptr<InputEventDispatcher> _eventDispatcher;
  std::unique_ptr<InputFilterFactory> _filterFactory;
  std::unique_ptr<GestureConfigManager> _gestureConfigManager;
  std::unique_ptr<GesturePriorityManager> _priorityManager;
  bool _enableProfiling = false;
  bool _isEnabled = true;
  bool _isPaused = false;
  bool _isInitialized = false;
  InputMode _currentMode = InputMode::TwoD;
  bool _isMultiTouchActive = false;
  bool _wasPinching = false;
  bool _wasRotating = false;
  SmallMap<int, std::shared_ptr<iInputFilter>> _inputFilters;
  std::shared_ptr<iInputFilter> _defaultFilter;
  std::vector<int> _cachedActiveDragFingers;
  std::uint32_t _raycastLayerMask = engine::Layers::Everything;
  float _raycastDistance = 1000.0f;
  engine::Handle<engine::Camera> _foundCamera;  // the camera a lookup found, remembered
  // The two-finger gesture under way: its pair and the last payloads raised for it.
  int _pairFinger0 = 0;
  int _pairFinger1 = 0;
  std::shared_ptr<PinchData> _lastPinch;
  std::shared_ptr<RotateData> _lastRotate;
  MultiTouchData _multiTouchScratch;

  PayloadEvent<DragData> _onDragBeganWithWorldPosition, _onDraggingWithWorldPosition, _onDragEndedWithWorldPosition,
      _onDraggingWithWorldDelta, _onMultiFingerDrag, _onDragFingerAdded, _onDragFingerRemoved, _onDragOnObject,
      _onDragInBounds, _onDragNotOverUI, _onDragWithVelocity, _onDragWithMomentum, _onDragStopped, _onDragInertia;
};

}  // namespace CoreModules::InputManagerSystem
