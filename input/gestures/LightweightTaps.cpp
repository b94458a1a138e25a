// The lightweight tap, double-tap and hold components.
#include <algorithm>
#include <cmath>

#include "engine/devices/Screen.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "input/core/InputTime.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/LightweightSupport.h"
#include "input/gestures/SimpleDoubleTapInput.h"
#include "input/gestures/SimpleHoldInput.h"
#include "input/gestures/SimpleTapInput.h"

namespace CoreModules::InputManagerSystem::Lightweight {

namespace {
using CoreModules::InputManagerSystem::detail::Now;
using CoreModules::InputManagerSystem::detail::RaiseGuarded;

// No touches, but the mouse path will end the press this frame.
bool MouseOwnsThePress(bool mouseEnabled) {
  // The release frame has to count too. Otherwise the no-touch branch of OnUpdate would clear the
  // press just before the mouse code further down gets to judge its release.
  return mouseEnabled && (engine::Input::MouseHeld(0) || engine::Input::MouseUp(0));
}

constexpr float kDegToRad = 0.017453292f;

// Draws a circle as 32 chords of 11.25 degrees each, which add up to 360. Each end angle is
// computed like the next start angle, so the chords join up.
void Ring(std::vector<OverlayShape>& out, engine::Vector2 centre, float radius, const engine::Color& color, float width) {
  for (int i = 0; i < 32; ++i) {
    const float a0 = static_cast<float>(i) * 11.25f * kDegToRad;
    const float a1 = static_cast<float>(i + 1) * 11.25f * kDegToRad;
    out.push_back(OverlayShape::Line(engine::Vector2(centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)),
                                     engine::Vector2(centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)), color,
                                     width));
  }
}
}  // namespace

// --- tap -------------------------------------------------------------------------------------------

void SimpleTapInput::OnCreate() { _cachedCamera = detail::PickCamera(_camera); }

// The floor of 0.01 keeps a zero or negative limit from turning down every tap that lasts longer
// than an instant.
void SimpleTapInput::SetMaxTapDuration(float duration) { _maxTapDuration = std::max(duration, 0.01f); }
void SimpleTapInput::SetMaxTapDistance(float distance) { _maxTapDistance = std::max(distance, 0.0f); }

// Forgets the press as well as switching off, so a release after the gesture is switched on again
// has no old press to pair with.
void SimpleTapInput::DisableGesture() {
  engine::Component::SetEnabled(false);
  _isTouching = false;
  _activeFingerId = -1;
}

// Replaces the cached camera at once. Null empties it and does not fall back to the main camera as
// OnCreate does; the on-object test then fails and no world position is raised until a camera is
// set.
void SimpleTapInput::SetCamera(engine::Camera* camera) {
  _camera = camera ? engine::HandleOf(*camera) : engine::Handle<engine::Camera>();
  _cachedCamera = _camera;
}

void SimpleTapInput::Begin(engine::Vector2 position) {
  _touchStartPos = position;
  _touchStartTime = Now();
  _isTouching = true;
}

// Pairs a press with the release of the same pointer and lets TryTap judge the pair. Touches come
// first, then the mouse. Only the first touch in the list is looked at.
void SimpleTapInput::OnUpdate() {
  if (engine::Input::TouchCount() == 0) {
    // With no touches left, a press whose end was never reported is dropped, unless the mouse
    // holds it.
    if (!MouseOwnsThePress(_enableMouseInput)) _isTouching = false;
  } else {
    const engine::Touch& touch = engine::Input::Touches().front();
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        // A press under way keeps its start point and finger; a later touch cannot take it over.
        if (!_isTouching) {
          Begin(touch.position);
          _activeFingerId = touch.fingerId;
        }
        break;
      case engine::TouchPhase::Ended:
        // The finger id must match the one that began the press, so another finger lifting does
        // not produce a tap.
        if (_isTouching && touch.fingerId == _activeFingerId) {
          TryTap(touch.position);
          _isTouching = false;
          _activeFingerId = -1;
        }
        break;
      case engine::TouchPhase::Canceled:
        _isTouching = false;
        _activeFingerId = -1;
        break;
      default: break;
    }
  }
  if (!detail::MousePathRuns(_enableMouseInput)) return;
  if (engine::Input::MouseDown(0)) Begin(detail::MousePoint());
  if (engine::Input::MouseUp(0) && _isTouching) {
    TryTap(detail::MousePoint());
    _isTouching = false;
  }
}

void SimpleTapInput::TryTap(engine::Vector2 position) {
  if (Now() - _touchStartTime > _maxTapDuration) return;
  if (engine::Vector2::Distance(_touchStartPos, position) > _maxTapDistance) return;
  if (_requireOnObject && !detail::IsOnObject(_cachedCamera.Get(), position, _raycastLayers, Owner())) return;
  Fire(position);
}

void SimpleTapInput::Fire(engine::Vector2 position) {
  RaiseGuarded(Events.OnTap, "SimpleTapInput", "OnTap");
  RaiseGuarded(Events.OnTapAtPosition, "SimpleTapInput", "OnTapAtPosition", position);
  engine::Camera* camera = _cachedCamera.Get();
  const engine::Vector3 world = detail::NearWorldPoint(camera, position);
  // Without a camera the world point is only a zero placeholder, so this event is left out instead
  // of reporting it as a real position.
  if (camera) RaiseGuarded(Events.OnTapAtWorldPosition, "SimpleTapInput", "OnTapAtWorldPosition", world);
  // The records are needed only by _onTapEvent, so none are fetched when it has no listeners.
  if (_onTapEvent.Empty()) return;
  std::shared_ptr<InputData> input = _records->Inputs.Get();
  input->ScreenPosition = position;
  input->WorldPosition = world;
  input->FingerID = 0;
  input->StartTime = _touchStartTime;
  std::shared_ptr<TapData> tap = _records->Taps.Get();
  tap->InputData = std::move(input);
  tap->TapCount = 1;
  // Measured from the press, so it is the time the pointer was down.
  tap->TapDuration = Now() - _touchStartTime;
  RaiseGuarded(_onTapEvent, "SimpleTapInput", "OnTap", tap);
}

// --- double tap ----------------------------------------------------------------------------------

void SimpleDoubleTapInput::OnCreate() { _cachedCamera = detail::PickCamera(_camera); }

// Despite its general name this sets the longest time one tap may be held, not a distance.
void SimpleDoubleTapInput::SetTapThreshold(float duration) { _maxTapDuration = std::max(duration, 0.01f); }
void SimpleDoubleTapInput::SetTapMaxDistance(float distance) { _maxTapMoveDistance = std::max(distance, 0.0f); }
// Writes the same field as SetMaxTimeBetweenTaps, with a lower floor: 0.05 stays 0.05 here but
// becomes 0.1 there. The later call wins.
void SimpleDoubleTapInput::SetMultiTapInterval(float interval) { _maxTimeBetweenTaps = std::max(interval, 0.01f); }
void SimpleDoubleTapInput::SetMaxTimeBetweenTaps(float time) { _maxTimeBetweenTaps = std::max(time, 0.1f); }

// Drops both halves of the state: a press under way and a first tap still waiting for its partner.
void SimpleDoubleTapInput::DisableGesture() {
  engine::Component::SetEnabled(false);
  _waitingForSecondTap = false;
  _isTapping = false;
}

// With an interval of 0.5 and a first tap 0.2 seconds ago, 0.3 is left. The floor at zero matters
// because an expired wait stays flagged until the next OnUpdate.
float SimpleDoubleTapInput::TimeRemainingForSecondTap() const {
  return _waitingForSecondTap ? std::max(0.0f, _maxTimeBetweenTaps - (Now() - _firstTapTime)) : 0.0f;
}

void SimpleDoubleTapInput::Press(engine::Vector2 position) {
  _tapStartPos = position;
  _tapStartTime = Now();
  _isTapping = true;
}

// Decides whether one press and release was a tap; the pairing of two taps is left to Tapped. The
// press is closed before Tapped raises events, whether or not it qualified.
void SimpleDoubleTapInput::Release(engine::Vector2 position) {
  if (!_isTapping) return;
  const bool tap = Now() - _tapStartTime <= _maxTapDuration &&
                   engine::Vector2::Distance(_tapStartPos, position) <= _maxTapMoveDistance &&
                   (!_requireOnObject || detail::IsOnObject(_cachedCamera.Get(), position, _raycastLayers, Owner()));
  _isTapping = false;
  if (tap) Tapped(position);
}

// Handles one accepted tap. The first is stored and starts the wait; a second that is soon and
// near enough completes the pair.
void SimpleDoubleTapInput::Tapped(engine::Vector2 position) {
  const float now = Now();
  if (!_waitingForSecondTap) {
    _firstTapPos = position;
    _firstTapTime = now;
    _waitingForSecondTap = true;
    RaiseGuarded(Events.OnFirstTap, "SimpleDoubleTapInput", "OnFirstTap");
    return;
  }
  if (now - _firstTapTime <= _maxTimeBetweenTaps && engine::Vector2::Distance(_firstTapPos, position) <= _maxDistanceBetweenTaps) {
    // The wait ends before the events go out, so a third quick tap starts a new pair instead of
    // making a second double tap with this one.
    _waitingForSecondTap = false;
    RaiseGuarded(Events.OnDoubleTap, "SimpleDoubleTapInput", "OnDoubleTap");
    RaiseGuarded(Events.OnDoubleTapAtPosition, "SimpleDoubleTapInput", "OnDoubleTapAtPosition", position);
    return;
  }
  // A second tap that does not fit becomes the new first tap, and the wait goes on from it without
  // another OnFirstTap. With a limit of 50 pixels, taps at x 100 and x 300 leave 300 as the point
  // the next tap is compared with.
  _firstTapPos = position;
  _firstTapTime = now;
}

void SimpleDoubleTapInput::OnUpdate() {
  // Expiry runs before input, so a tap after the interval is treated as a fresh first tap and does
  // raise OnFirstTap.
  if (_waitingForSecondTap && Now() - _firstTapTime > _maxTimeBetweenTaps) _waitingForSecondTap = false;
  if (engine::Input::TouchCount() == 0) {
    if (!MouseOwnsThePress(_enableMouseInput)) _isTapping = false;
  } else {
    const engine::Touch& touch = engine::Input::Touches().front();
    switch (touch.phase) {
      case engine::TouchPhase::Began: Press(touch.position); break;
      case engine::TouchPhase::Ended: Release(touch.position); break;
      case engine::TouchPhase::Canceled: _isTapping = false; break;
      default: break;
    }
  }
  if (!detail::MousePathRuns(_enableMouseInput)) return;
  if (engine::Input::MouseDown(0)) Press(detail::MousePoint());
  if (engine::Input::MouseUp(0) && _isTapping) Release(detail::MousePoint());
}

void SimpleDoubleTapInput::BuildOverlay(std::vector<OverlayShape>& out) const {
  out.clear();
  if (!_waitingForSecondTap || !_showWaitingIndicator) return;
  const float height = static_cast<float>(engine::Screen::Height());
  // The share of the wait still left, from 1 down to 0. It fades the colour from green to red;
  // halfway through, red and green are both 0.5.
  const float t = engine::Clamp01(TimeRemainingForSecondTap() / _maxTimeBetweenTaps);
  // Half the side of the square, pulsing between 25 and 35 pixels.
  const float h = 30.0f + 5.0f * std::sin(10.0f * Now());
  const engine::Vector2 c = ScreenPointToGui(_firstTapPos, height);
  out.push_back(OverlayShape::Fill(engine::Rect(c.x - h, c.y - h, 2.0f * h, 2.0f * h), engine::Color(1.0f - t, t, 0.0f, 0.5f)));
  const float s = 0.6f * h;
  out.push_back(OverlayShape::Fill(engine::Rect(c.x - s, c.y - s, 2.0f * s, 2.0f * s), engine::Color(1.0f - t, t, 0.0f, 1.0f)));
  if (_debugMode) {
    out.push_back(OverlayShape::Label(engine::Rect(c.x + 40.0f, c.y - 10.0f, 150.0f, 30.0f),
                                      engine::Format("Waiting: {0:F2}s", TimeRemainingForSecondTap()), engine::Color::white()));
  }
}

void SimpleDoubleTapInput::OnGui() {
  BuildOverlay(_overlay);
  DrawOverlayShapes(_overlay);
}

// --- hold ------------------------------------------------------------------------------------------

void SimpleHoldInput::OnCreate() { _cachedCamera = detail::PickCamera(_camera); }

// The floor of 0.1 also keeps the divisor of the progress in OnUpdate above zero.
void SimpleHoldInput::SetHoldDuration(float duration) { _holdDuration = std::max(duration, 0.1f); }

// Resets without raising OnHoldCanceled; only Cancel reports an aborted hold.
void SimpleHoldInput::DisableGesture() {
  engine::Component::SetEnabled(false);
  if (_isHolding) Reset();
}

void SimpleHoldInput::Reset() {
  _isHolding = _holdCompleted = false;
  _currentHoldTime = _holdProgress = 0.0f;
}

// Starts timing a hold. A press that misses the object is ignored here and is not tried again as
// the pointer moves, since only a new press calls this.
void SimpleHoldInput::TryStart(engine::Vector2 position) {
  // A completed single hold blocks a new start until ReleaseStep has reset it.
  if (_holdCompleted && !_allowContinuousHold) return;
  if (_requireOnObject && !detail::IsOnObject(_cachedCamera.Get(), position, _raycastLayers, Owner())) return;
  _holdStartPos = position;
  _holdStartTime = Now();
  _currentHoldTime = _holdProgress = 0.0f;
  _isHolding = true;
  _holdCompleted = false;
  RaiseGuarded(Events.OnHoldStarted, "SimpleHoldInput", "OnHoldStarted");
}

void SimpleHoldInput::CheckMovement(engine::Vector2 position) {
  if (engine::Vector2::Distance(_holdStartPos, position) > _maxMoveDistance) Cancel();
}

// A release before completion cancels the hold; after completion it resets quietly. In continuous
// mode Complete has already cleared _holdCompleted, so letting go takes the cancel path.
void SimpleHoldInput::ReleaseStep() {
  if (!_holdCompleted) {
    if (_isHolding) Cancel();
    return;
  }
  if (!_allowContinuousHold) Reset();
}

void SimpleHoldInput::Cancel() {
  if (!_isHolding) return;
  // Raised before Reset, so a handler can still read how far the hold had come.
  RaiseGuarded(Events.OnHoldCanceled, "SimpleHoldInput", "OnHoldCanceled");
  Reset();
}

void SimpleHoldInput::Complete() {
  _holdCompleted = true;
  RaiseGuarded(Events.OnHoldCompleted, "SimpleHoldInput", "OnHoldCompleted");
  // Continuous mode begins the next round at the current time, not at the moment the last one was
  // due. With a one-second hold that completes at 1.02, the next is due at 2.02. _isHolding stays
  // true throughout.
  if (_allowContinuousHold) {
    _currentHoldTime = _holdProgress = 0.0f;
    _holdStartTime = Now();
    _holdCompleted = false;
  }
}

// Input is handled before the timer. A pointer released in the very frame the time would run out
// therefore cancels the hold, and a hold begun this frame gets its first progress event at once.
void SimpleHoldInput::OnUpdate() {
  if (engine::Input::TouchCount() == 0) {
    // Covers a finger that vanished without an end phase; a hold owned by the mouse is left alone.
    if (_isHolding && !_holdCompleted && !MouseOwnsThePress(_enableMouseInput)) Cancel();
  } else {
    const engine::Touch& touch = engine::Input::Touches().front();
    switch (touch.phase) {
      case engine::TouchPhase::Began: TryStart(touch.position); break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        if (_isHolding && _cancelOnMove) CheckMovement(touch.position);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled: ReleaseStep(); break;
    }
  }
  if (detail::MousePathRuns(_enableMouseInput)) {
    if (engine::Input::MouseDown(0)) TryStart(detail::MousePoint());
    if (engine::Input::MouseHeld(0) && _isHolding && _cancelOnMove) CheckMovement(detail::MousePoint());
    if (engine::Input::MouseUp(0)) ReleaseStep();
  }
  if (_isHolding && !_holdCompleted) {
    _currentHoldTime = Now() - _holdStartTime;
    _holdProgress = engine::Clamp01(_currentHoldTime / _holdDuration);
    RaiseGuarded(Events.OnHoldProgress, "SimpleHoldInput", "OnHoldProgress", _holdProgress);
    // The progress is read again after its event: a handler that switches the gesture off has
    // zeroed it, and the hold then does not complete. Listeners get a progress of 1 before the
    // completion.
    if (_holdProgress >= 1.0f && !_holdCompleted) Complete();
  }
}

void SimpleHoldInput::BuildOverlay(std::vector<OverlayShape>& out) const {
  out.clear();
  if (!_isHolding || !_showProgressCircle) return;
  const engine::Vector2 c = ScreenPointToGui(_holdStartPos, static_cast<float>(engine::Screen::Height()));
  const float r = _progressCircleRadius;
  engine::Color faint = _progressColor;
  faint.a = 0.2f;
  Ring(out, c, r, faint, 2.0f);
  // The pie starts straight up and turns clockwise (GUI y grows downward).
  const float sweep = _holdProgress * 360.0f;
  // Zero degrees is straight above the centre and 90 is to its right.
  const auto at = [&](float degrees) {
    const float a = degrees * kDegToRad;
    return engine::Vector2(c.x + r * std::sin(a), c.y - r * std::cos(a));
  };
  // Fills the pie in slices of up to 11.25 degrees, the last one cut at the sweep. A progress of
  // 0.1 gives 36 degrees: three full slices and a fourth from 33.75 to 36. At zero progress no
  // slice is drawn.
  for (int i = 0; i < 32 && static_cast<float>(i) * 11.25f < sweep; ++i) {
    const float a0 = static_cast<float>(i) * 11.25f;
    const float a1 = std::min(a0 + 11.25f, sweep);
    out.push_back(OverlayShape::Line(c, at(a0), _progressColor, 3.0f));
    out.push_back(OverlayShape::Line(c, at(a1), _progressColor, 3.0f));
    out.push_back(OverlayShape::Line(at(a0), at(a1), _progressColor, 3.0f));
  }
  out.push_back(OverlayShape::Fill(engine::Rect(c.x - 5.0f, c.y - 5.0f, 10.0f, 10.0f), _progressColor));
  // Shows how far the pointer may move from the start before the hold is cancelled.
  if (_cancelOnMove && _debugMode) Ring(out, c, _maxMoveDistance, engine::Color(1.0f, 0.0f, 0.0f, 1.0f), 2.0f);
}

void SimpleHoldInput::OnGui() {
  BuildOverlay(_overlay);
  DrawOverlayShapes(_overlay);
}

}  // namespace CoreModules::InputManagerSystem::Lightweight
