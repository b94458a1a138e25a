/*
 * Turns raw finger events into tracked records, gesture checks and dispatched events, and answers
 * queries about the fingers now down. Each frame, FrameStep takes the processor's events, routes
 * them by phase to a per-finger handler, then polls holds and finally the two-finger gestures.
 * Handlers share one record per finger, held by the state tracker from began until ended or
 * cancelled; an event for a finger without a record is dropped. OnCreate must run before the frame
 * step, while many setters and queries tolerate being called earlier. Configuration lives in a
 * runtime object that is also handed to the gesture manager.
 */
#include "input/core/InputManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "input/core/CameraProvider.h"
#include "input/core/InputDataPool.h"
#include "input/core/InputManagerSystemLog.h"
#include "input/core/InputTime.h"
#include "input/core/InputUtility.h"

namespace CoreModules::InputManagerSystem {

namespace {
// 180 divided by pi, for turning atan2's radians into degrees.
constexpr float kRadToDeg = 57.29578f;

// True for a touch that is in its last frame, which can no longer carry a two-finger gesture.
bool Finished(engine::TouchPhase phase) {
  return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}
}  // namespace

// Room for ten finger ids up front, so GetActiveDragFingers needn't allocate until an eleventh
// finger drags.
InputManager::InputManager() { _cachedActiveDragFingers.reserve(10); }

// Copies configuration, not running state: the runtime config is cloned, while tracker,
// dispatcher, filters and gesture state are left out of the list and start empty until the copy's
// own OnCreate. Subscribers of the source are therefore not subscribed to the copy. A member added
// to the class needs a decision here, since one not listed is silently default-initialised.
InputManager::InputManager(const InputManager& other)
    : engine::Component(other),
      _settings(other._settings),
      _defaultMode(other._defaultMode),
      _inputCamera(other._inputCamera),
      _runtimeConfig(other._runtimeConfig ? other._runtimeConfig->Clone() : nullptr),
      _enableDebugLogs(other._enableDebugLogs),
      _showDebugInfo(other._showDebugInfo),
      _raycastLayerMask(other._raycastLayerMask),
      _raycastDistance(other._raycastDistance) {
  _cachedActiveDragFingers.reserve(10);
}

InputManager::~InputManager() = default;

// Created on first use, so handlers can be subscribed before OnCreate has run. OnCreate goes
// through this same call and keeps an existing dispatcher, and with it those early subscriptions.
InputEventDispatcher& InputManager::Dispatcher() {
  if (!_eventDispatcher) _eventDispatcher = std::make_unique<InputEventDispatcher>(_enableDebugLogs);
  return *_eventDispatcher;
}

// Also created on demand, which lets the long-tap and flick setters work before OnCreate.
GestureConfigManager& InputManager::GestureConfigs() {
  if (!_gestureConfigManager) _gestureConfigManager = std::make_unique<GestureConfigManager>(_enableDebugLogs);
  return *_gestureConfigManager;
}

// --- set-up, frame step, clean-up ------------------------------------------------------------

void InputManager::OnCreate() {
  // Settings and config come first because the processor and gesture manager below receive them in
  // their constructors. Values supplied earlier are kept; defaults only fill gaps.
  if (!_settings) _settings = InputManagerSettings::CreateDefault();
  if (!_runtimeConfig) _runtimeConfig = InputManagerConfig::CreateDefault();
  std::string message;
  if (!_runtimeConfig->Validate(message)) {
    InputManagerSystemLog::Error("[InputManager] Configuration validation failed: " + message);
    // A config that fails validation is replaced as a whole, not repaired field by field.
    _runtimeConfig = InputManagerConfig::CreateDefault();
  }
  // The scripted source and the window feed the same per-frame state.
  engine::Runtime::Current().Extension<engine::InputState>();
  _inputProcessor = std::make_unique<InputProcessor>(_settings, _enableDebugLogs);
  // The tracker is shared with the gesture manager, so handlers here and gesture checks there work
  // on the same finger state. It must exist before the gesture manager is built.
  _stateTracker = std::make_shared<InputStateTracker>(_enableDebugLogs);
  _gestureManager = std::make_unique<GestureManager>(_stateTracker, _settings, _runtimeConfig, _enableDebugLogs);
  Dispatcher();
  _filterFactory = std::make_unique<InputFilterFactory>();
  _priorityManager = std::make_unique<GesturePriorityManager>(_enableDebugLogs);
  InputDataPool::Initialize(20, 100);
  // This sets the default filter from the settings, replacing one chosen before OnCreate.
  if (_settings->DefaultFilteringPreset() != FilteringPreset::None) {
    SetFilteringPreset(_settings->DefaultFilteringPreset());
  } else {
    _defaultFilter = _filterFactory->CreateNoFilter();
  }
  // Set last, because OnUpdate runs the frame step only once this flag is up and FrameStep uses
  // the objects above without null checks.
  _isInitialized = true;
  _currentMode = _defaultMode;
}

void InputManager::OnUpdate() {
  // While disabled or paused the processor isn't asked for input at all. Pausing leaves existing
  // finger records in place, whereas DisableInput also clears them.
  if (!_isInitialized || !_isEnabled || _isPaused) return;
  FrameStep();
}

void InputManager::OnDestroy() {
  // Null checks cover a component destroyed before OnCreate ran. Tracked fingers are dropped here
  // without ended or cancelled events.
  if (_stateTracker) _stateTracker->ResetAll();
  if (_eventDispatcher) _eventDispatcher->ClearAllEvents();
  for (auto& [id, filter] : _inputFilters) {
    if (filter) filter->Reset();
  }
  _inputFilters.Clear();
}

void InputManager::FrameStep() {
  // Events are handled in the order the processor lists them, so a finger that begins and ends in
  // one frame still gets its record before its end is looked up.
  for (const RawInputEvent& e : _inputProcessor->ProcessAllInputs()) {
    switch (e.Phase) {
      case InputPhase::Began: HandleTouchBegan(e.FingerID, e.ScreenPosition, e.Pressure); break;
      case InputPhase::Moved: HandleTouchMoved(e.FingerID, e.ScreenPosition); break;
      case InputPhase::Stationary: HandleTouchStationary(e.FingerID, e.ScreenPosition); break;
      case InputPhase::Ended: HandleTouchEnded(e.FingerID, e.ScreenPosition); break;
      case InputPhase::Canceled: HandleTouchCanceled(e.FingerID); break;
      default: break;
    }
  }
  // Holds are polled every frame rather than driven by events, since a hold comes from time
  // passing. Polling after the events means a finger that lifted this frame is already gone from
  // the tracker.
  for (const HoldGestureResult& hold : _gestureManager->ProcessHoldGestures()) {
    InputEventDispatcherExtensions::DispatchHoldGestureResult(Dispatcher(), hold);
  }
  // Runs last so both fingers' began events have been handled: a new pair is accepted only if each
  // finger has a record.
  ProcessTwoFingers();
}

// --- per-finger handlers ----------------------------------------------------------------------

void InputManager::HandleTouchBegan(int fingerID, engine::Vector2 position, float pressure) {
  // A new finger starts where it touches: its own filter, fresh, takes the first sample.
  if (std::shared_ptr<iInputFilter>* own = _inputFilters.Find(fingerID); own && *own) {
    (*own)->Reset();
  } else {
    _inputFilters.Set(fingerID, CreateFingerFilter());
  }
  // A fresh filter returns its first sample unchanged, so the touch starts exactly at the raw
  // position.
  const engine::Vector2 filtered = FilterPosition(fingerID, position);
  auto data = _gestureManager->Records().Inputs.Get();
  data->FingerID = fingerID;
  data->Pressure = pressure;
  data->StartTime = detail::Now();
  // Must precede the tracker calls: it computes the world position that InitializeGestureTracking
  // takes as the start.
  UpdateRecord(*data, filtered);
  _stateTracker->AddInput(fingerID, data, filtered);
  _stateTracker->InitializeGestureTracking(fingerID, filtered, data->WorldPosition);
  _gestureManager->BeginAllGestures();
  _gestureManager->BeginLongTapTracking(fingerID);
  _gestureManager->BeginFlickTracking(fingerID, filtered);
  // Raised after tracking is set up, so a handler that queries the manager already finds this
  // finger.
  Dispatcher().DispatchInputBegan(data);
}

void InputManager::HandleTouchMoved(int fingerID, engine::Vector2 position) {
  const std::shared_ptr<InputData> record = _stateTracker->GetInputData(fingerID);
  // No record means the touch began before a reset or while input was off. Such a finger stays
  // silent until it lifts and touches again; the other handlers use the same test.
  if (!record) return;
  const engine::Vector2 filtered = FilterPosition(fingerID, position);
  UpdateRecord(*record, filtered);
  // The drag check comes before UpdateInput tells the tracker about this move, while the record
  // itself already has the new screen and world positions. Swapping the two would show the check a
  // different tracker state.
  InputEventDispatcherExtensions::DispatchDragGestureResult(Dispatcher(), _gestureManager->CheckDragGesture(fingerID, filtered));
  _stateTracker->UpdateInput(fingerID, record, filtered, InputState::Moving);
  if (_stateTracker->IsHolding(fingerID)) {
    const auto start = _stateTracker->GetTapStartPosition(fingerID);
    // Measures the straight distance from where the finger went down, and reaching the limit
    // exactly is still a hold. With a limit of 10 and a start at (100, 100), (106, 108) is 10 away
    // and holds; (107, 108) is about 10.6 away and cancels.
    if (start && engine::Vector2::Distance(*start, filtered) > _runtimeConfig->holdMaxMovement) {
      Dispatcher().DispatchHoldCanceled(_gestureManager->CancelHoldGesture(fingerID));
    }
  }
  // The general move event follows the drag and hold events it caused.
  Dispatcher().DispatchInputMoved(record);
}

void InputManager::HandleTouchStationary(int fingerID, engine::Vector2 position) {
  const std::shared_ptr<InputData> record = _stateTracker->GetInputData(fingerID);
  if (!record) return;
  UpdateRecord(*record, position);
  _stateTracker->UpdateInput(fingerID, record, position, InputState::Stationary);
  Dispatcher().DispatchInputStationary(record);
}

// Settles which gestures the touch was, then closes whatever was under way. Flick is checked first
// and rules out a swipe; tap is checked regardless of the flick and rules out a long tap. Drag and
// hold end only if they had begun. The record is removed at the very end, because the checks,
// payloads and event handlers before that still look the finger up.
void InputManager::HandleTouchEnded(int fingerID, engine::Vector2 position) {
  const std::shared_ptr<InputData> record = _stateTracker->GetInputData(fingerID);
  if (!record) return;
  UpdateRecord(*record, position);
  const std::shared_ptr<FlickData> flick = _gestureManager->CheckFlickGesture(fingerID, position);
  // A null flick is fine here, as the fan-out raises nothing for it.
  Dispatcher().DispatchFlickEvents(flick);
  if (const auto tap = _gestureManager->CheckTapGesture(fingerID, position)) {
    Dispatcher().DispatchTapEvents(tap);
  } else if (const auto longTap = _gestureManager->CheckLongTapGesture(fingerID, position)) {
    // The check returns a tap-style record; its values are moved into the record type that
    // OnLongTap handlers take.
    auto data = _gestureManager->Records().LongTaps.Get();
    data->InputData = longTap->InputData;
    data->HoldDuration = longTap->TapDuration;
    data->StartPosition = longTap->InputData ? longTap->InputData->ScreenPosition : position;
    data->HasMoved = false;
    data->MaxMovementDistance = 0.0f;
    Dispatcher().DispatchLongTap(data);
  }
  // With a flick found, the swipe check isn't even run, so one release can't raise both.
  if (!flick) Dispatcher().DispatchSwipeEvents(_gestureManager->CheckSwipeGesture(fingerID, position));
  if (_stateTracker->IsDragging(fingerID)) Dispatcher().DispatchDragEnded(_gestureManager->EndDragGesture(fingerID, position));
  _stateTracker->UpdateInput(fingerID, record, position, InputState::Ended);
  if (_stateTracker->IsHolding(fingerID)) Dispatcher().DispatchHoldEnded(_gestureManager->EndHoldGesture(fingerID));
  Dispatcher().DispatchInputEnded(record);
  CleanupFinger(fingerID);
}

// A cancelled touch is never checked for tap, long tap, flick or swipe. Pending long-tap and flick
// tracking is dropped, and a hold under way ends through its cancelled event instead of its ended
// one.
void InputManager::HandleTouchCanceled(int fingerID) {
  const std::shared_ptr<InputData> record = _stateTracker->GetInputData(fingerID);
  if (!record) return;
  // The handler receives no position for a cancel, so the last recorded one is used again.
  _stateTracker->UpdateInput(fingerID, record, record->ScreenPosition, InputState::Canceled);
  _gestureManager->CancelLongTapTracking(fingerID);
  _gestureManager->CancelFlickTracking(fingerID);
  if (_stateTracker->IsHolding(fingerID)) Dispatcher().DispatchHoldCanceled(_gestureManager->CancelHoldGesture(fingerID));
  Dispatcher().DispatchInputCanceled(record);
  CleanupFinger(fingerID);
}

// Erasing the filter, not just resetting it, makes the finger's next touch build one that suits
// the default filter in force by then. The finger id may be reused for a new touch straight away.
void InputManager::CleanupFinger(int fingerID) {
  _stateTracker->RemoveInput(fingerID);
  _stateTracker->CleanupGestureTracking(fingerID);
  if (auto* filter = _inputFilters.Find(fingerID)) {
    if (*filter) (*filter)->Reset();
    _inputFilters.Erase(fingerID);
  }
}

// --- two fingers ------------------------------------------------------------------------------

void InputManager::ProcessTwoFingers() {
  // When this is false the scratch data may be left over from an earlier frame. The two references
  // below are therefore trusted only together with haveData.
  const bool haveData = _inputProcessor->HasMultiTouch() && _inputProcessor->TryGetMultiTouchData(_multiTouchScratch);
  const engine::Touch& t0 = _multiTouchScratch.Touch0;
  const engine::Touch& t1 = _multiTouchScratch.Touch1;
  const bool pairLive = haveData && !Finished(t0.phase) && !Finished(t1.phase);
  if (_isMultiTouchActive) {
    // The gesture belongs to its pair: it ends when either finger lifts or is cancelled,
    // or when the first two touches are no longer that pair.
    const bool samePair = haveData && t0.fingerId == _pairFinger0 && t1.fingerId == _pairFinger1;
    // The ids are compared in order, so the same fingers reported the other way round also count
    // as a change. Ending doesn't return: if the touches now present are a live pair, a new
    // gesture can start in this same frame.
    if (!samePair || !pairLive) EndTwoFingerGesture();
  }
  if (!pairLive) return;
  if (!_isMultiTouchActive) {
    // Only fingers this manager tracks form a gesture: after a reset or a re-enable the
    // fingers still down have no records until they lift and touch again.
    if (!_stateTracker->GetInputData(t0.fingerId) || !_stateTracker->GetInputData(t1.fingerId)) return;
    // Becoming active raises no event by itself; began events wait for the first pinch or rotate
    // result.
    _isMultiTouchActive = true;
    _wasPinching = _wasRotating = false;
    _pairFinger0 = t0.fingerId;
    _pairFinger1 = t1.fingerId;
  }
  if (auto pinch = _gestureManager->ProcessPinchGesture(&_multiTouchScratch)) {
    // The latest result is kept because the ended event has no measurement of its own and sends
    // this one.
    _lastPinch = pinch;
    if (!_wasPinching) {
      // Set before the raise, so a handler that resets input from inside the began event finds the
      // pinch started and the matching ended event is raised.
      _wasPinching = true;
      Dispatcher().DispatchPinchBegan(pinch);
    } else {
      Dispatcher().DispatchPinching(pinch);
    }
  }
  // Independent of the pinch: one frame can raise both, and each has its own began, ongoing and
  // ended sequence.
  if (auto rotate = _gestureManager->ProcessRotateGesture(&_multiTouchScratch)) {
    _lastRotate = rotate;
    if (!_wasRotating) {
      _wasRotating = true;
      Dispatcher().DispatchRotateBegan(rotate);
    } else {
      Dispatcher().DispatchRotating(rotate);
    }
  }
}

void InputManager::EndTwoFingerGesture() {
  // Flags and payloads are moved into locals and the members cleared before events go out. A
  // handler that calls ResetAllInputs or DisableInput then finds no active gesture, and the ended
  // events aren't raised twice. A pair that never produced a pinch or rotate result ends without
  // any event.
  const bool pinched = _wasPinching;
  const bool rotated = _wasRotating;
  if (pinched || rotated) _gestureManager->EndMultiTouchGestures();
  _isMultiTouchActive = _wasPinching = _wasRotating = false;
  const std::shared_ptr<PinchData> pinch = std::move(_lastPinch);
  const std::shared_ptr<RotateData> rotate = std::move(_lastRotate);
  _lastPinch.reset();
  _lastRotate.reset();
  if (pinched) Dispatcher().DispatchPinchEnded(pinch);
  if (rotated) Dispatcher().DispatchRotateEnded(rotate);
}

// --- positions ----------------------------------------------------------------------------------

engine::Vector2 InputManager::FilterPosition(int fingerID, engine::Vector2 position) {
  // The default instance stands in for a finger without a filter of its own, for example after
  // SetFilteringPreset dropped the finger filters mid-touch. Without that too, the position passes
  // unchanged.
  const std::shared_ptr<iInputFilter>* own = _inputFilters.Find(fingerID);
  iInputFilter* filter = own && *own ? own->get() : _defaultFilter.get();
  return filter ? filter->FilterPosition(position, detail::DeltaTime()) : position;
}

// The default filter only selects the kind; the new filter gets the fixed settings written here
// and a history of its own. Other kinds, and a missing default, end at the pass-through, since
// dynamic_cast on a null pointer yields null.
std::shared_ptr<iInputFilter> InputManager::CreateFingerFilter() const {
  iInputFilter* d = _defaultFilter.get();
  if (dynamic_cast<ExponentialMovingAverageFilter*>(d)) return std::make_shared<ExponentialMovingAverageFilter>(0.3f);
  if (dynamic_cast<LowPassFilter*>(d)) return std::make_shared<LowPassFilter>(10.0f);
  if (dynamic_cast<SimpleMovingAverageFilter*>(d)) return std::make_shared<SimpleMovingAverageFilter>(5);
  if (dynamic_cast<CompositeInputFilter*>(d)) {
    auto composite = std::make_shared<CompositeInputFilter>();
    // Smoothing comes first, so the dead zone judges the smoothed position. After a steady 8 px
    // jump the smoother gives 1.6 px, which is held, then 2.88 px, which exceeds 2 and is let
    // through.
    composite->AddFilter(std::make_shared<ExponentialMovingAverageFilter>(0.2f));
    composite->AddFilter(std::make_shared<DeadZoneFilter>(2.0f));
    return composite;
  }
  return _filterFactory ? _filterFactory->CreateNoFilter() : std::make_shared<PassThroughFilter>();
}

void InputManager::UpdateRecord(InputData& data, engine::Vector2 position) {
  // Stored before the world position is worked out, since that step reads it back from the record.
  data.ScreenPosition = position;
  // Expressed as a share of the screen: on 1920 by 1080, (960, 270) becomes (0.5, 0.25).
  data.NormalizedPosition = engine::Vector2(position.x / static_cast<float>(engine::Screen::Width()),
                                            position.y / static_cast<float>(engine::Screen::Height()));
  data.DeltaTime = detail::DeltaTime();
  UpdateWorldPosition(data);
}

// Fills the world position by one of three routes: a ray into the 3D scene, a 2D physics lookup,
// or a plain 2D conversion when physics is off in the settings. Without a camera the position and
// the hit fields are cleared, so a world position of zero can mean either the origin or no camera.
void InputManager::UpdateWorldPosition(InputData& data) {
  engine::Camera* camera = InputCamera();
  if (!camera) {
    data.WorldPosition = engine::Vector3::zero();
    data.HitObject.Reset();
    data.HitCollider.Reset();
    data.HitNormal = engine::Vector3::zero();
    return;
  }
  const engine::Vector2 p = data.ScreenPosition;
  if (_currentMode == InputMode::ThreeD) {
    ScreenHit3D hit;
    if (InputUtility::ScreenToWorld3D(p, hit, camera, _raycastLayerMask, _raycastDistance)) {
      data.WorldPosition = hit.worldPosition;
      data.HitObject = hit.hitObject;
      data.HitCollider = hit.hitCollider;
      data.HitNormal = hit.hitNormal;
      return;
    }
    // Nothing hit: where the ray crosses the plane z = 0, when it does ahead of the camera.
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(p.x, p.y, 0.0f));
    float enter = 0.0f;
    // If the ray doesn't meet the plane ahead, the record keeps the world position it had.
    if (Plane(engine::Vector3::forward(), engine::Vector3::zero()).Raycast(ray, enter)) data.WorldPosition = ray.GetPoint(enter);
    return;
  }
  if (_settings && _settings->UsePhysics2D()) {
    ScreenHit2D hit;
    if (InputUtility::ScreenToWorld2DPhysics(p, hit, camera, _raycastLayerMask, _raycastDistance)) {
      // A 2D hit has no depth, so z is set to 0.
      data.WorldPosition = engine::Vector3(hit.worldPosition.x, hit.worldPosition.y, 0.0f);
      data.HitObject = hit.hitObject;
    } else {
      data.WorldPosition = engine::Vector3::zero();
      data.HitObject.Reset();
    }
    return;
  }
  data.WorldPosition = InputUtility::ScreenToWorld2D(p, camera);
}

// An assigned camera wins, then the one found earlier, then a new search whose result is cached by
// handle. The search is repeated when neither handle yields a camera, so a camera added later is
// picked up without any call.
engine::Camera* InputManager::InputCamera() {
  if (engine::Camera* assigned = _inputCamera.Get()) return assigned;
  if (engine::Camera* found = _foundCamera.Get()) return found;
  if (engine::Camera* found = FindCamera()) {
    _foundCamera = engine::HandleOf(*found);
    return found;
  }
  // This runs for every finger event, so the message is limited to frames whose number divides
  // evenly by the interval; on other frames the failure is silent.
  if (detail::FrameCount() % ERROR_LOG_INTERVAL_FRAMES == 0) InputManagerSystemLog::Error("[InputManager] NO CAMERA FOUND IN SCENE!");
  return nullptr;
}

// Prefers the main camera, then the first one listed, and gives null when there are none.
engine::Camera* InputManager::FindCamera() const {
  if (engine::Camera* main = engine::Camera::Main()) return main;
  const std::vector<engine::Camera*> all = engine::Camera::AllCameras();
  return all.empty() ? nullptr : all.front();
}

// Passing null removes the assignment and returns the manager to the camera it finds by itself.
void InputManager::SetInputCamera(engine::Camera* camera) {
  _inputCamera = camera ? engine::HandleOf(*camera) : engine::Handle<engine::Camera>();
}

// --- control ------------------------------------------------------------------------------------

void InputManager::DisableInput() {
  // The flag only stops later frame steps; the reset is what clears the fingers already down.
  // After input is enabled again, those fingers need a new touch to be tracked.
  _isEnabled = false;
  ResetAllInputs();
}

void InputManager::ResetAllInputs() {
  // A two-finger gesture under way ends with its ended events before its fingers go.
  if (_isMultiTouchActive && _gestureManager) EndTwoFingerGesture();
  // The records go without OnInputEnded or OnInputCanceled from this method, so a subscriber that
  // pairs began with ended must allow for a reset.
  if (_stateTracker) _stateTracker->ResetAll();
}

void InputManager::SetFilteringPreset(FilteringPreset preset) {
  // Lets a preset be set before OnCreate has made the factory, although OnCreate then applies the
  // settings' preset over it.
  if (!_filterFactory) _filterFactory = std::make_unique<InputFilterFactory>();
  _defaultFilter = _filterFactory->CreateFilterFromPreset(preset);
  for (auto& [id, filter] : _inputFilters) {
    if (filter) filter->Reset();
  }
  // Fingers drop their old filters at once; each gets a new one at its next touch.
  _inputFilters.Clear();
}

// Null becomes a pass-through, so the default is never left empty here. Fingers that already have
// a filter keep it for the rest of their touch.
void InputManager::SetDefaultInputFilter(std::shared_ptr<iInputFilter> filter) {
  _defaultFilter = filter ? std::move(filter) : std::make_shared<PassThroughFilter>();
}

// --- queries --------------------------------------------------------------------------------------

std::shared_ptr<InputData> InputManager::FirstActiveInput() const {
  return _stateTracker ? _stateTracker->FirstActiveInput() : nullptr;
}

// Zero stands for no input and is also a valid screen corner; FirstActiveInput tells the two
// apart.
engine::Vector2 InputManager::GetCurrentScreenPosition() const {
  const auto first = FirstActiveInput();
  return first ? first->ScreenPosition : engine::Vector2::zero();
}

engine::Vector3 InputManager::GetCurrentWorldPosition() const {
  const auto first = FirstActiveInput();
  return first ? first->WorldPosition : engine::Vector3::zero();
}

bool InputManager::IsInputAtPosition(engine::Vector2 screenPosition, float radius) const {
  if (!_stateTracker) return false;
  for (const auto& [id, record] : _stateTracker->ActiveInputs()) {
    // A finger exactly on the radius counts as inside.
    if (record && engine::Vector2::Distance(record->ScreenPosition, screenPosition) <= radius) return true;
  }
  return false;
}

// Casts a ray through each active finger and compares the owner of the collider it reports with
// the object by address. Only 3D mode is supported, and a hit on a collider owned by another
// object, even a child, doesn't count. The ray uses the same distance and layer mask as the world
// positions.
bool InputManager::IsInputOnObject(const engine::Object* object) {
  if (!object || _currentMode != InputMode::ThreeD || !_stateTracker) return false;
  engine::Camera* camera = InputCamera();
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  if (!camera || !world) return false;
  for (const auto& [id, record] : _stateTracker->ActiveInputs()) {
    if (!record) continue;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(record->ScreenPosition.x, record->ScreenPosition.y, 0.0f));
    engine::RaycastHit hit;
    if (world->Raycast(ray.origin, ray.direction, hit, _raycastDistance, _raycastLayerMask) && hit.collider &&
        &hit.collider->Owner() == object) {
      return true;
    }
  }
  return false;
}

std::shared_ptr<InputData> InputManager::GetInputData(int fingerID) const {
  return _stateTracker ? _stateTracker->GetInputData(fingerID) : nullptr;
}

std::vector<std::shared_ptr<InputData>> InputManager::GetAllActiveInputs() const {
  return _stateTracker ? _stateTracker->GetAllActiveInputs() : std::vector<std::shared_ptr<InputData>>();
}

std::shared_ptr<InputData> InputManager::GetInputByFingerID(int fingerID) const {
  auto record = GetInputData(fingerID);
  // Stricter than GetInputData: a record whose position is within 0.00001 px of the origin is
  // treated as having none, so a finger exactly at (0, 0) gives null.
  if (!record || record->FingerID != fingerID || record->ScreenPosition.sqrMagnitude() < 1e-10f) return nullptr;
  return record;
}

engine::Vector2 InputManager::GetPreviousScreenPosition() const {
  const auto first = FirstActiveInput();
  if (!first) return engine::Vector2::zero();
  // A first input can only come from the tracker, so no separate null check is needed after the
  // one above. The other first-finger queries rely on this as well.
  return _stateTracker->GetPreviousPosition(first->FingerID).value_or(engine::Vector2::zero());
}

engine::Vector2 InputManager::GetDeltaPosition() const {
  const auto first = FirstActiveInput();
  if (!first) return engine::Vector2::zero();
  const auto previous = _stateTracker->GetPreviousPosition(first->FingerID);
  // Without a previous position the delta is zero, not the whole distance from the origin.
  return previous ? engine::Vector2(first->ScreenPosition - *previous) : engine::Vector2::zero();
}

// Straight-line distance between drag start and current position; a finger that returns to its
// start reads 0 however far it travelled.
float InputManager::GetTotalDragDistance() const {
  const auto first = FirstActiveInput();
  if (!first) return 0.0f;
  const auto start = _stateTracker->GetDragStartPosition(first->FingerID);
  return start ? engine::Vector2::Distance(*start, first->ScreenPosition) : 0.0f;
}

// Despite the word direction, the length is kept: this is the offset in pixels from the drag
// start.
engine::Vector2 InputManager::GetDragDirection() const {
  const auto first = FirstActiveInput();
  if (!first) return engine::Vector2::zero();
  const auto start = _stateTracker->GetDragStartPosition(first->FingerID);
  return start ? engine::Vector2(first->ScreenPosition - *start) : engine::Vector2::zero();
}

engine::Vector2 InputManager::GetDragDirectionNormalized() const {
  const engine::Vector2 d = GetDragDirection();
  const float m = d.magnitude();
  // Offsets too short to give a reliable direction return zero, which also avoids dividing by
  // zero.
  return m > 1e-5f ? engine::Vector2(d / m) : engine::Vector2::zero();
}

// An average over the whole duration, not the current speed. An offset of (100, 0) after 0.5 s
// gives (200, 0) pixels per second, even if the finger has since stopped.
engine::Vector2 InputManager::GetDragVelocity() const {
  const float duration = GetDragDuration();
  return duration > 0.0f ? engine::Vector2(GetDragDirection() / duration) : engine::Vector2::zero();
}

float InputManager::GetDragDuration() const {
  const auto first = FirstActiveInput();
  if (!first) return 0.0f;
  // The clock starts when the finger went down, so time spent before the drag threshold was
  // crossed is included.
  const auto start = _stateTracker->GetTapStartTime(first->FingerID);
  return start ? detail::Now() - *start : 0.0f;
}

float InputManager::GetDragAngleDegrees() const {
  const engine::Vector2 d = GetDragDirection();
  if (d.x == 0.0f && d.y == 0.0f) return 0.0f;
  // Measured from the positive x axis in the range -180 to 180: an offset of (0, 5) gives 90 and
  // (5, -5) gives -45. No offset also reads 0, the same as a drag along positive x.
  return std::atan2(d.y, d.x) * kRadToDeg;
}

engine::Vector3 InputManager::GetDragWorldDelta() const {
  const auto first = FirstActiveInput();
  if (!first) return engine::Vector3::zero();
  const auto start = _stateTracker->GetDragWorldStartPosition(first->FingerID);
  // Compares two world positions computed at different moments, so a camera that moved in between
  // contributes to the result.
  return start ? engine::Vector3(first->WorldPosition - *start) : engine::Vector3::zero();
}

int InputManager::GetDragFingerCount() const {
  if (!_stateTracker) return 0;
  int count = 0;
  for (const auto& [id, record] : _stateTracker->ActiveInputs()) {
    if (_stateTracker->IsDragging(id)) ++count;
  }
  return count;
}

// Returns a reference to one reused list that the next call clears and refills. Copy it to keep
// the ids beyond that call.
const std::vector<int>& InputManager::GetActiveDragFingers() {
  _cachedActiveDragFingers.clear();
  if (_stateTracker) {
    for (const auto& [id, record] : _stateTracker->ActiveInputs()) {
      if (_stateTracker->IsDragging(id)) _cachedActiveDragFingers.push_back(id);
    }
  }
  return _cachedActiveDragFingers;
}

engine::Vector2 InputManager::GetDragScreenCenter() const {
  if (!_stateTracker) return engine::Vector2::zero();
  engine::Vector2 sum;
  int count = 0;
  for (const auto& [id, record] : _stateTracker->ActiveInputs()) {
    if (record && _stateTracker->IsDragging(id)) {
      sum = engine::Vector2(sum + record->ScreenPosition);
      ++count;
    }
  }
  // The mean position of the dragging fingers: (100, 200) and (300, 400) give (200, 300).
  return count > 0 ? engine::Vector2(sum / static_cast<float>(count)) : engine::Vector2::zero();
}

engine::Vector2 InputManager::GetLastDragScreenCenter() const {
  if (!_stateTracker) return engine::Vector2::zero();
  engine::Vector2 sum;
  int count = 0;
  for (const auto& [id, record] : _stateTracker->ActiveInputs()) {
    if (!_stateTracker->IsDragging(id)) continue;
    // A finger without a previous position is left out of both sum and count, so this centre may
    // average fewer fingers than GetDragScreenCenter.
    if (const auto previous = _stateTracker->GetPreviousPosition(id)) {
      sum = engine::Vector2(sum + *previous);
      ++count;
    }
  }
  return count > 0 ? engine::Vector2(sum / static_cast<float>(count)) : engine::Vector2::zero();
}

bool InputManager::IsDragInBounds(const engine::Rect& bounds) const {
  const auto first = FirstActiveInput();
  return first && InputUtility::IsPointInRect(first->ScreenPosition, bounds);
}

// Looks at all active fingers, whereas the drag measurements above follow only the first one.
bool InputManager::IsDragging() const {
  if (!_stateTracker) return false;
  for (const auto& [id, record] : _stateTracker->ActiveInputs()) {
    if (_stateTracker->IsDragging(id)) return true;
  }
  return false;
}

// --- configuration ----------------------------------------------------------------------------------

void InputManager::SetConfiguration(const std::shared_ptr<InputManagerConfig>& config) {
  if (!config) {
    InputManagerSystemLog::Error("[InputManager] Cannot set null configuration!");
    return;
  }
  // The manager works on a clone, not on the caller's object. The gesture manager was built with
  // the previous config, so it has to be given the new one; before OnCreate there is none yet, and
  // the clone is picked up there.
  _runtimeConfig = config->Clone();
  if (_gestureManager) _gestureManager->SetRuntimeConfig(_runtimeConfig);
}

void InputManager::ResetConfigurationToDefault() {
  _runtimeConfig = InputManagerConfig::CreateDefault();
  if (_gestureManager) _gestureManager->SetRuntimeConfig(_runtimeConfig);
}

// Overwrites the listed fields inside the existing config object, so its identity doesn't change.
// Nothing marks a field as unset: to change one value, start from a config that holds the current
// ones. A new config field must be added to this list to be carried over.
void InputManager::ApplyConfigurationPartial(const std::shared_ptr<InputManagerConfig>& config) {
  if (!config || !_runtimeConfig) return;
  InputManagerConfig& live = *_runtimeConfig;
  const InputManagerConfig& c = *config;
  live.maxTapDuration = c.maxTapDuration;
  live.maxTapDistance = c.maxTapDistance;
  live.multiTapInterval = c.multiTapInterval;
  live.dragThreshold = c.dragThreshold;
  live.sendContinuousDragEvents = c.sendContinuousDragEvents;
  live.swipeThreshold = c.swipeThreshold;
  live.swipeMinVelocity = c.swipeMinVelocity;
  live.swipeMaxDuration = c.swipeMaxDuration;
  live.holdThreshold = c.holdThreshold;
  live.holdMaxMovement = c.holdMaxMovement;
  live.sendContinuousHoldEvents = c.sendContinuousHoldEvents;
  live.pinchThreshold = c.pinchThreshold;
  live.sendContinuousPinchEvents = c.sendContinuousPinchEvents;
  live.rotateThreshold = c.rotateThreshold;
  live.sendContinuousRotateEvents = c.sendContinuousRotateEvents;
  live.enableTapGestures = c.enableTapGestures;
  live.enableDragGestures = c.enableDragGestures;
  live.enableSwipeGestures = c.enableSwipeGestures;
  live.enableHoldGestures = c.enableHoldGestures;
  live.enablePinchGestures = c.enablePinchGestures;
  live.enableRotateGestures = c.enableRotateGestures;
  live.enableMultiTouch = c.enableMultiTouch;
  live.enableMouseInput = c.enableMouseInput;
  live.maxSimultaneousTouches = c.maxSimultaneousTouches;
  live.enableDebugLogs = c.enableDebugLogs;
  live.showDebugOverlay = c.showDebugOverlay;
}

// Negative values are stored as 0. Like the setters below, this has no effect while there is no
// runtime config, that is, before OnCreate or a SetConfiguration call.
void InputManager::SetTapThreshold(float v) {
  if (_runtimeConfig) _runtimeConfig->maxTapDuration = std::max(0.0f, v);
}
void InputManager::SetTapMaxDistance(float v) {
  if (_runtimeConfig) _runtimeConfig->maxTapDistance = std::max(0.0f, v);
}
void InputManager::SetMultiTapInterval(float v) {
  if (_runtimeConfig) _runtimeConfig->multiTapInterval = std::max(0.0f, v);
}
void InputManager::SetDragThreshold(float v) {
  if (_runtimeConfig) _runtimeConfig->dragThreshold = std::max(0.0f, v);
}
void InputManager::SetSwipeThreshold(float v) {
  if (_runtimeConfig) _runtimeConfig->swipeThreshold = std::max(0.0f, v);
}
void InputManager::SetSwipeMinVelocity(float v) {
  if (_runtimeConfig) _runtimeConfig->swipeMinVelocity = std::max(0.0f, v);
}
void InputManager::SetHoldThreshold(float v) {
  if (_runtimeConfig) _runtimeConfig->holdThreshold = std::max(0.0f, v);
}
void InputManager::SetMultiTouchEnabled(bool enabled) {
  if (_runtimeConfig) _runtimeConfig->enableMultiTouch = enabled;
}

namespace {
// One mapping from gesture type to config flag serves both the setter and the query, so they can't
// disagree. The pointer leads into the config and must not outlive it; null marks a type without a
// flag here.
bool* GestureSwitch(InputManagerConfig& c, GestureType type) {
  switch (type) {
    case GestureType::Tap: return &c.enableTapGestures;
    case GestureType::Drag: return &c.enableDragGestures;
    case GestureType::Swipe: return &c.enableSwipeGestures;
    case GestureType::Hold: return &c.enableHoldGestures;
    case GestureType::Pinch: return &c.enablePinchGestures;
    case GestureType::Rotate: return &c.enableRotateGestures;
    default: return nullptr;
  }
}
}  // namespace

void InputManager::SetGestureEnabled(GestureType type, bool enabled) {
  if (!_runtimeConfig) return;
  // A type without a flag is ignored, and IsGestureEnabled reports false for it.
  if (bool* s = GestureSwitch(*_runtimeConfig, type)) *s = enabled;
}

bool InputManager::IsGestureEnabled(GestureType type) const {
  if (!_runtimeConfig) return false;
  const bool* s = GestureSwitch(*_runtimeConfig, type);
  return s && *s;
}

// True as soon as one of the flags is on; the multi-touch flag isn't considered.
bool InputManager::IsGestureEnabled() const {
  if (!_runtimeConfig) return false;
  const InputManagerConfig& c = *_runtimeConfig;
  return c.enableTapGestures || c.enableDragGestures || c.enableSwipeGestures || c.enableHoldGestures ||
         c.enablePinchGestures || c.enableRotateGestures;
}

// Switches on the flags that GestureSwitch knows. Long tap and flick have none there and are
// unaffected, as is enableMultiTouch.
void InputManager::EnableGesture() {
  if (!_runtimeConfig) return;
  InputManagerConfig& c = *_runtimeConfig;
  c.enableTapGestures = c.enableDragGestures = c.enableSwipeGestures = true;
  c.enableHoldGestures = c.enablePinchGestures = c.enableRotateGestures = true;
}

void InputManager::DisableGesture() {
  if (!_runtimeConfig) return;
  InputManagerConfig& c = *_runtimeConfig;
  c.enableTapGestures = c.enableDragGestures = c.enableSwipeGestures = false;
  c.enableHoldGestures = c.enablePinchGestures = c.enableRotateGestures = false;
}

// The long-tap and flick limits are kept in the gesture config manager, not the runtime config, so
// SetConfiguration and ResetConfigurationToDefault don't touch them. Values under 0.1 are raised
// to 0.1.
void InputManager::SetLongTapDuration(float v) { GestureConfigs().GetLongTapConfig()->minLongTapDuration = std::max(0.1f, v); }
void InputManager::SetMaxMovementDistance(float v) { GestureConfigs().GetLongTapConfig()->maxLongTapDistance = std::max(0.0f, v); }
void InputManager::SetFlickVelocityThreshold(float v) { GestureConfigs().GetFlickConfig()->minFlickVelocity = std::max(0.0f, v); }
void InputManager::SetMinFlickDistance(float v) { GestureConfigs().GetFlickConfig()->minFlickDistance = std::max(0.0f, v); }
// The floor is 0.01 here, not 0, so the allowed duration can't be set to nothing.
void InputManager::SetMaxFlickDuration(float v) { GestureConfigs().GetFlickConfig()->maxFlickDuration = std::max(0.01f, v); }

void InputManager::SetWorldPositionCalculation(engine::Camera* camera, CameraConversionMode, float) {
  // Null keeps the present camera, where SetInputCamera would clear it.
  if (camera) SetInputCamera(camera);
}

// --- diagnostics ---------------------------------------------------------------------------------------

void InputManager::SetProfilingEnabled(bool enable, bool detailedLogs) {
  // The profiler is a single shared instance, so switching it here affects every manager that uses
  // it; the flag only records this manager's last request.
  _enableProfiling = enable;
  if (enable) {
    InputPerformanceProfiler::Instance().Enable(detailedLogs);
  } else {
    InputPerformanceProfiler::Instance().Disable();
  }
}

PerformanceMetrics& InputManager::GetPerformanceMetrics() { return InputPerformanceProfiler::Instance().GetMetrics(); }

void InputManager::LogPerformanceReport() { InputPerformanceProfiler::Instance().LogReport(); }

void InputManager::SetGestureConflictMode(ConflictResolutionMode mode) {
  // The priority manager is made in OnCreate, so a mode or priority set earlier is dropped, not
  // remembered.
  if (_priorityManager) _priorityManager->SetConflictMode(mode);
}

void InputManager::SetGesturePriority(GestureType type, int priority) {
  if (_priorityManager) _priorityManager->SetPriority(type, priority);
}

std::string InputManager::GetPriorityDebugInfo() const { return _priorityManager ? _priorityManager->GetDebugInfo() : std::string(); }

std::string InputManager::GetPoolStatistics() const { return InputDataPool::GetAllStatistics(); }

}  // namespace CoreModules::InputManagerSystem
