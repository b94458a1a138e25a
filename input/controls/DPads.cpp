/*
 * Turns a finger's offset from the point where it landed into an input vector and a direction, for
 * two components. Press records the start point, drag moves the current one, and both run
 * UpdateInput, which applies dead zone and sensitivity, asks DPadTypes::Calculate for the
 * direction and raises events when it differs from _previousDirection. Release returns everything
 * to neutral before the touch-ended event. VirtualDPad adds an indicator, a sound and drag
 * queries; VirtualDPadHandler raises events alone. OnCreate must have cached the rect first, since
 * UpdateInput does nothing without it.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRectUtility.h"
#include "input/controls/VirtualDPad.h"

namespace CoreModules::InputManagerSystem::UI {

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
using Direction = DPadTypes::Direction;

engine::Vector2 UnitOrZero(engine::Vector2 v) {
  const float m = v.magnitude();
  // Dividing by a length near zero would blow noise up into a full direction, or divide by zero.
  return m > 0.00001f ? v / m : engine::Vector2::zero();
}

}  // namespace

// ---- shared decision ----

bool DPadTypes::IsDiagonal(Direction d) {
  return d == Direction::UpLeft || d == Direction::UpRight || d == Direction::DownLeft || d == Direction::DownRight;
}

Direction DPadTypes::FourWay(engine::Vector2 v) {
  // The longer axis wins and a tie goes to the vertical one, so (0.5, 0.5) is Up. A zero vector
  // would come out as Down; a dead zone above zero in Calculate keeps it away.
  if (std::abs(v.x) > std::abs(v.y)) return v.x > 0.0f ? Direction::Right : Direction::Left;
  return v.y > 0.0f ? Direction::Up : Direction::Down;
}

Direction DPadTypes::EightWay(engine::Vector2 v) {
  float a = std::atan2(v.y, v.x) * kRadToDeg;
  // atan2 answers in -180..180, and the sector tests need 0..360: (1, -1) gives -45, then 315,
  // which is DownRight.
  if (a < 0.0f) a += 360.0f;
  // Each sector is 45 degrees wide and centred on its direction. Right straddles zero and needs
  // two bounds; the rest are tested in rising order, so an upper bound is enough and the order
  // matters.
  if (a >= 337.5f || a < 22.5f) return Direction::Right;
  if (a < 67.5f) return Direction::UpRight;
  if (a < 112.5f) return Direction::Up;
  if (a < 157.5f) return Direction::UpLeft;
  if (a < 202.5f) return Direction::Left;
  if (a < 247.5f) return Direction::DownLeft;
  if (a < 292.5f) return Direction::Down;
  return Direction::DownRight;
}

Direction DPadTypes::Calculate(engine::Vector2 v, float deadzone, DirectionMode mode) {
  if (v.magnitude() < deadzone) return Direction::None;
  const engine::Vector2 unit = UnitOrZero(v);
  return mode == DirectionMode::FourWay ? FourWay(unit) : EightWay(unit);
}

float DPadTypes::DirectionToAngle(Direction d) {
  switch (d) {
    case Direction::UpRight:
      return 45.0f;
    case Direction::Up:
      return 90.0f;
    case Direction::UpLeft:
      return 135.0f;
    case Direction::Left:
      return 180.0f;
    case Direction::DownLeft:
      return 225.0f;
    case Direction::Down:
      return 270.0f;
    case Direction::DownRight:
      return 315.0f;
    default:
      // None shares 0 with Right, so a caller that must tell them apart has to test for None
      // itself.
      return 0.0f;
  }
}

bool DPadTypes::IsDirectionActive(Direction current, Direction query) {
  const int q = static_cast<int>(query);
  // Treats the values as bit masks: all bits of query must be set in current, and extra bits in
  // current do no harm.
  return (static_cast<int>(current) & q) == q;
}

// The result points into this sprite set and lives no longer than it. It is null for None, and the
// string may be empty.
const std::string* VirtualDPad::DirectionSprites::GetSpriteForDirection(Direction dir) const {
  switch (dir) {
    case Direction::Up:
      return &up;
    case Direction::Down:
      return &down;
    case Direction::Left:
      return &left;
    case Direction::Right:
      return &right;
    case Direction::UpLeft:
      return &upLeft;
    case Direction::UpRight:
      return &upRight;
    case Direction::DownLeft:
      return &downLeft;
    case Direction::DownRight:
      return &downRight;
    default:
      return nullptr;
  }
}

// ---- VirtualDPad ----

void VirtualDPad::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = "VirtualDPad";
  t.Add("OnDirectionChanged", Events.OnDirectionChanged);
  t.Add("OnDirectionEnumChanged", Events.OnDirectionEnumChanged);
  t.Add("OnTouchBegan", Events.OnTouchBegan);
  t.Add("OnTouchEnded", Events.OnTouchEnded);
}

void VirtualDPad::OnCreate() {
  CachePointerSpace(*this);
  // A source is added only when there is a clip to play and none was assigned.
  if (!_audioSource && _directionChangeSound) _audioSource = FindOrAddAudioSource(*this);
  if (_directionIndicator && _showIndicatorOnTouch) SetIndicatorActive(false);
}

void VirtualDPad::OnEnable() {
  ResetInput();
  UpdateVisualState();
}

void VirtualDPad::OnValidate() {
  SetDeadzone(_deadzone);
  SetSensitivity(_sensitivity);
}

void VirtualDPad::SetIndicatorActive(bool active) {
  // Switches the indicator's whole object on or off, apart from the tint set in UpdateVisualState.
  if (auto* i = _directionIndicator.Get()) i->Owner().SetActive(active);
}

void VirtualDPad::SetInteractable(bool value) {
  if (value == _interactable) return;
  _interactable = value;
  UpdateVisualState();
}

void VirtualDPad::SetDPadDirectionMode(DirectionMode mode) {
  if (mode == _directionMode) return;
  _directionMode = mode;
  // Re-evaluates a held touch at once, so the direction follows the new mode without waiting for
  // the next drag.
  if (_isTouching) UpdateInput();
}

void VirtualDPad::UpdateInput() {
  const engine::UiRect* r = _rectTransform.Get();
  if (!r) return;
  const engine::Vector2 half = r->sizeDelta() * 0.5f;
  if (half.x == 0.0f || half.y == 0.0f) return;  // a pad without size keeps what it had
  const engine::Vector2 offset = _currentTouchPosition - _touchStartPosition;
  // Each axis is divided by its own half size, so on a 200 by 100 pad an offset of (50, 25) gives
  // (0.5, 0.5) at sensitivity 1.
  const engine::Vector2 raw = engine::Vector2(offset.x / half.x, offset.y / half.y) * _sensitivity;
  const float e = raw.magnitude();
  Direction dir = Direction::None;
  if (e < _deadzone) {
    _inputVector = engine::Vector2::zero();
  } else {
    // A dead zone of 1 or more leaves nothing to rescale: the rim reads full.
    const float span = 1.0f - _deadzone;
    // Stretches the range above the dead zone to 0..1 so the output starts from zero at its edge:
    // with a dead zone of 0.2, 0.6 becomes 0.5. Longer pulls are capped at 1.
    const float m = span > 0.0f ? std::min((e - _deadzone) / span, 1.0f) : 1.0f;
    _inputVector = UnitOrZero(raw) * m;
    // Calculate measures the rescaled vector against the dead zone again, so the vector leaves
    // zero before a direction appears: with 0.2, a raw length of 0.3 gives 0.125 and still None.
    dir = Calculate(_inputVector, _deadzone, _directionMode);
  }
  _currentDirection = dir;
  // Comes after Calculate so that the shortening cannot affect the choice of direction. A full
  // diagonal of length 1 ends as 0.707.
  if (_normalizeDiagonal && IsDiagonal(dir)) _inputVector = _inputVector * 0.707f;
  // Events mark a change of direction only; a vector that changes within one sector is updated
  // without notice. The previous direction is stored first, so a listener that causes another
  // update does not set off the same change again.
  if (dir != _previousDirection) {
    _previousDirection = dir;
    Events.OnDirectionChanged.Invoke(_inputVector);
    Events.OnDirectionEnumChanged.Invoke(dir);
    PlayOneShot(_audioSource, _directionChangeSound, 1.0f);
  }
  UpdateVisualState();
}

// Raises both events even if the pad was already neutral, so listeners hear zero and None on each
// enable as well as on release.
void VirtualDPad::ResetInput() {
  _currentDirection = _previousDirection = Direction::None;
  _inputVector = engine::Vector2::zero();
  Events.OnDirectionChanged.Invoke(_inputVector);
  Events.OnDirectionEnumChanged.Invoke(Direction::None);
  UpdateVisualState();
}

void VirtualDPad::UpdateVisualState() {
  const bool active = _interactable && _isTouching && _currentDirection != Direction::None;
  const engine::Color c = active ? _activeColor : _inactiveColor;
  if (auto* i = _directionIndicator.Get()) {
    i->color = c;
    if (active) {
      if (_directionSprites)
        if (const std::string* s = _directionSprites->GetSpriteForDirection(_currentDirection); s && !s->empty())
          i->sprite = *s;
      i->Transform().SetRotation(engine::Quaternion::Euler({0.0f, 0.0f, DirectionToAngle(_currentDirection)}));
    }
  }
  if (auto* b = _background.Get()) b->color = c;
}

void VirtualDPad::PointerPressed(const engine::PointerEvent& e) {
  _isTouching = true;
  _dragStartTime = engine::Time::Now();
  // The origin is where the finger lands, not the pad's centre, so a press alone gives a zero
  // offset and a direction needs a drag.
  _touchStartPosition = _currentTouchPosition = PointerLocal(e.position);
  UpdateInput();
  if (_showIndicatorOnTouch && _directionIndicator) SetIndicatorActive(true);
  Events.OnTouchBegan.Invoke();
}

void VirtualDPad::PointerDragged(const engine::PointerEvent& e) {
  _currentTouchPosition = PointerLocal(e.position);
  UpdateInput();
}

void VirtualDPad::TouchEnded() {
  _isTouching = false;
  // Listeners get the neutral direction before OnTouchEnded.
  ResetInput();
  if (_directionIndicator) SetIndicatorActive(false);
  Events.OnTouchEnded.Invoke();
}

void VirtualDPad::PointerReleased(const engine::PointerEvent*) { TouchEnded(); }

void VirtualDPad::DisableGesture() {
  _interactable = false;
  ResetInput();
}

// Maps a threshold in hundredths onto the dead zone and overwrites it: 20 gives 0.2, 80 is held at
// 0.5 and 0 becomes 0.01.
void VirtualDPad::SetDragThreshold(float threshold) { _deadzone = std::clamp(threshold / 100.0f, 0.01f, 0.5f); }

float VirtualDPad::GetDragDistanceThisFrame() const {
  // Measured from the start of the press, in the pad's local units, not from the previous frame.
  return _isTouching ? engine::Vector2::Distance(_touchStartPosition, _currentTouchPosition) : 0.0f;
}

engine::Vector2 VirtualDPad::GetDragDirection() const { return UnitOrZero(_inputVector); }

float VirtualDPad::GetDragDuration() const { return _isTouching ? engine::Time::Now() - _dragStartTime : 0.0f; }

float VirtualDPad::GetDragAngleDegrees() const {
  // The test is on the squared length, so vectors shorter than 0.1 read as 0, the same answer as
  // pointing right.
  if (_inputVector.sqrMagnitude() < 0.01f) return 0.0f;
  const float a = std::atan2(_inputVector.y, _inputVector.x) * kRadToDeg;
  return a < 0.0f ? a + 360.0f : a;
}

const std::vector<int>& VirtualDPad::GetActiveDragFingers() {
  // One member vector is refilled on each call, so a reference kept from an earlier call sees the
  // new content. The finger is reported as 0.
  _fingers.clear();
  if (_isTouching) _fingers.push_back(0);
  return _fingers;
}

bool VirtualDPad::IsDragInBounds(const engine::Rect& b) const {
  const engine::Vector2 p = _currentTouchPosition;
  // The bounds are compared in the pad's local space. The edges at x and y count as inside, the
  // opposite ones as outside.
  return _isTouching && p.x >= b.x && p.x < b.x + b.width && p.y >= b.y && p.y < b.y + b.height;
}

// ---- VirtualDPadHandler ----

void VirtualDPadHandler::OnCreate() { CachePointerSpace(*this); }

void VirtualDPadHandler::UpdateInput() {
  const engine::UiRect* r = _rectTransform.Get();
  if (!r) return;
  const engine::Rect size = r->rect();
  // Half the shorter side serves both axes, so equal finger travel counts equally in each
  // direction even on an oblong pad.
  const float half = std::min(size.width, size.height) * 0.5f;
  if (!(half > 0.0f)) return;  // a pad without size keeps what it had
  const engine::Vector2 raw = (_currentTouchPosition - _touchStartPosition) / half;
  const float e = raw.magnitude();
  Direction dir = Direction::None;
  if (e < _deadzone) {
    _inputVector = engine::Vector2::zero();
  } else {
    const float span = 1.0f - _deadzone;
    const float m = span > 0.0f ? (e - _deadzone) / span : 1.0f;
    // Sensitivity acts after the dead zone here, whereas VirtualDPad applies it before. With a
    // dead zone of 0.2 and sensitivity 1.5, 0.6 gives 0.75, while 1.0 gives 1.5 and is cut to
    // length 1 below.
    _inputVector = UnitOrZero(raw) * m * _sensitivity;
    if (_inputVector.sqrMagnitude() > 1.0f) _inputVector = _inputVector.normalized();
    dir = Calculate(_inputVector, _deadzone, _directionMode);
  }
  _currentDirection = dir;
  // Raises a diagonal to full length however small the tilt, unlike the 0.707 factor in
  // VirtualDPad.
  if (_normalizeDiagonal && IsDiagonal(dir)) _inputVector = UnitOrZero(_inputVector);
  if (dir != _previousDirection) {
    _onDirectionChanged.Invoke(_inputVector);
    _onDirectionEnumChanged.Invoke(dir);
    _previousDirection = dir;
  }
}

void VirtualDPadHandler::PointerPressed(const engine::PointerEvent& e) {
  _isTouching = true;
  _touchStartPosition = _currentTouchPosition = PointerLocal(e.position);
  UpdateInput();
  _onTouchBegan.Invoke();
}

void VirtualDPadHandler::PointerDragged(const engine::PointerEvent& e) {
  _currentTouchPosition = PointerLocal(e.position);
  UpdateInput();
}

void VirtualDPadHandler::TouchEnded() {
  _isTouching = false;
  // Has to be read before the reset below, because the neutral events go out only if a direction
  // was held.
  const bool held = _currentDirection != Direction::None;
  _inputVector = engine::Vector2::zero();
  _currentDirection = _previousDirection = Direction::None;
  if (held) {
    _onDirectionChanged.Invoke(_inputVector);
    _onDirectionEnumChanged.Invoke(Direction::None);
  }
  _onTouchEnded.Invoke();
}

void VirtualDPadHandler::PointerReleased(const engine::PointerEvent*) { TouchEnded(); }

void VirtualDPadHandler::OnDisable() {
  _isTouching = false;
  _currentDirection = _previousDirection = Direction::None;
  _inputVector = engine::Vector2::zero();
}

}  // namespace CoreModules::InputManagerSystem::UI
