/*
 * Declares the direction arithmetic common to two pad components, and the components themselves.
 * Press, drag and release arrive through the base class's hooks and end up as a stored input
 * vector and a Direction, which the plain getters read without deciding anything again.
 * VirtualDPad also answers the general drag queries from the same touch state, so several of those
 * answers come from the input vector or the press point and not from tracked motion. The twin
 * keeps separate state and has neither clamped setters nor drag queries.
 */
#pragma once
// The on-screen direction pad: the pointer's offset from its press point becomes an input
// vector and a four- or eight-way direction; changes are announced once, with a tinted,
// turned indicator and a click. The lean twin makes the same decision with code events.

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "input/controls/DragQueryStubs.h"
#include "input/controls/PointerControl.h"

namespace CoreModules::InputManagerSystem::UI {

// Holds no data and has only static functions, so both pads can inherit the same names and the
// same decision without sharing any state.
struct DPadTypes {
  enum class DirectionMode { FourWay = 0, EightWay = 1 };
  // The four main directions are single bits and each diagonal is the sum of its two parts: UpLeft
  // is 1 + 4 = 5 and DownRight is 2 + 8 = 10. Keep this scheme when changing values, since it lets
  // a bit test find either part of a diagonal.
  enum class Direction {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 4,
    Right = 8,
    UpLeft = 5,
    UpRight = 9,
    DownLeft = 6,
    DownRight = 10
  };
  // Positive y means up throughout, so an input vector with y above zero points up.
  static constexpr engine::Vector2 VectorUp{0.0f, 1.0f};
  static constexpr engine::Vector2 VectorDown{0.0f, -1.0f};
  static constexpr engine::Vector2 VectorLeft{-1.0f, 0.0f};
  static constexpr engine::Vector2 VectorRight{1.0f, 0.0f};

  static bool IsDiagonal(Direction d);
  static Direction FourWay(engine::Vector2 v);
  static Direction EightWay(engine::Vector2 v);
  // None below the dead zone, else decided by the mode on the unit vector.
  static Direction Calculate(engine::Vector2 v, float deadzone, DirectionMode mode);
  static float DirectionToAngle(Direction d);
  // Takes the current direction as an argument because this struct stores none; each pad wraps it
  // with its own.
  static bool IsDirectionActive(Direction current, Direction query);
};

// The full pad, with look, sound, inspector events and drag queries. IsTouching, IsDragging,
// PointerHeld and the finger count all read _isTouching, so a change to when that flag is set
// moves all four together.
class VirtualDPad : public engine::Component,
                    public DPadTypes,
                    public GestureSwitch,
                    public DragInterfaceEvents,
                    public InspectorEventSource,
                    public PointerDragControl {
 public:
  VirtualDPad() : PointerDragControl(false) {}

  // Bounds for the setters below; the public fields can still be written past them. The lowest
  // dead zone is above zero, so SetDeadzone cannot remove it altogether.
  static constexpr float MIN_DEADZONE = 0.01f;
  static constexpr float MAX_DEADZONE = 0.9f;
  static constexpr float MIN_SENSITIVITY = 0.1f;
  static constexpr float MAX_SENSITIVITY = 2.0f;
  static constexpr float DIAGONAL_THRESHOLD = 0.5f;

  struct DirectionSprites {
    std::string up, down, left, right, upLeft, upRight, downLeft, downRight;
    const std::string* GetSpriteForDirection(Direction dir) const;
  };
  using DirectionEvent = engine::Event<Direction>;

  std::string _dpadId = "DPad1";
  DirectionMode _directionMode = DirectionMode::EightWay;
  float _deadzone = 0.2f;
  float _sensitivity = 1.0f;
  bool _normalizeDiagonal = true;
  engine::Handle<engine::UiImage> _background;
  engine::Handle<engine::UiImage> _directionIndicator;
  // Each newly built pad makes its own set, so the pointer is not null by default. A member-wise
  // copy shares the set with its source, and a change made through one then shows in both.
  std::shared_ptr<DirectionSprites> _directionSprites = std::make_shared<DirectionSprites>();
  engine::Color _activeColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveColor{1.0f, 1.0f, 1.0f, 0.5f};
  bool _showIndicatorOnTouch = true;
  std::shared_ptr<engine::AudioClip> _directionChangeSound;
  engine::Handle<engine::AudioSource> _audioSource;

  struct SceneEvents {
    engine::Event<engine::Vector2> OnDirectionChanged;
    DirectionEvent OnDirectionEnumChanged;
    engine::Event<> OnTouchBegan, OnTouchEnded;
  } Events;

  const std::string& DPadId() const { return _dpadId; }
  void SetDPadId(std::string id) { _dpadId = std::move(id); }
  engine::Vector2 InputVector() const { return _inputVector; }
  Direction CurrentDirection() const { return _currentDirection; }
  bool IsTouching() const { return _isTouching; }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value);
  DirectionMode DPadDirectionMode() const { return _directionMode; }
  void SetDPadDirectionMode(DirectionMode mode);
  float Deadzone() const { return _deadzone; }
  // Values out of range are pulled in, not refused: 0 becomes 0.01 and 1.5 becomes 0.9.
  void SetDeadzone(float v) { _deadzone = std::clamp(v, MIN_DEADZONE, MAX_DEADZONE); }
  float Sensitivity() const { return _sensitivity; }
  void SetSensitivity(float v) { _sensitivity = std::clamp(v, MIN_SENSITIVITY, MAX_SENSITIVITY); }
  bool NormalizeDiagonal() const { return _normalizeDiagonal; }
  void SetNormalizeDiagonal(bool v) { _normalizeDiagonal = v; }
  float GetHorizontal() const { return _inputVector.x; }
  float GetVertical() const { return _inputVector.y; }
  // This one-argument form hides the inherited two-argument one, so the call must name DPadTypes;
  // unqualified, it would not compile.
  bool IsDirectionActive(Direction direction) const { return DPadTypes::IsDirectionActive(_currentDirection, direction); }
  void Reset() { ResetInput(); }
  void OnValidate();

  bool IsGestureEnabled() const override { return _interactable; }
  void EnableGesture() override { _interactable = true; }
  void DisableGesture() override;

  void SetDragThreshold(float threshold) override;
  // Uses the clamped setter, so a drag client that asks for 5 gets 2.
  void SetDragSensitivity(float sensitivity) override { SetSensitivity(sensitivity); }
  // Motion per frame is not kept: the previous position is the press point, and delta and velocity
  // are zero. During a touch that began at (100, 100) and is now at (130, 100), this returns (100,
  // 100), GetDragScreenCenter returns (130, 100) and GetDeltaPosition returns (0, 0).
  engine::Vector2 GetPreviousScreenPosition() const override { return _touchStartPosition; }
  engine::Vector2 GetDeltaPosition() const override { return engine::Vector2::zero(); }
  // Scaled from the input vector and not measured along the pointer's path: a vector of length 0.5
  // reports 50, and a zero vector reports 0 however far the pointer has travelled.
  float GetTotalDragDistance() const override { return _inputVector.magnitude() * 100.0f; }
  float GetDragDistanceThisFrame() const override;
  engine::Vector2 GetDragDirection() const override;
  engine::Vector2 GetDragDirectionNormalized() const override { return _inputVector; }
  engine::Vector2 GetDragVelocity() const override { return engine::Vector2::zero(); }
  float GetDragDuration() const override;
  float GetDragAngleDegrees() const override;
  engine::Vector3 GetDragWorldPosition() const override { return engine::Vector3::zero(); }
  engine::Vector3 GetDragWorldDelta() const override { return engine::Vector3::zero(); }
  // The pad follows a single touch, so the count is 1 exactly while IsDragging() is true.
  int GetDragFingerCount() const override { return _isTouching ? 1 : 0; }
  // Returns a reference and not a copy; a caller that wants to keep the ids must copy them.
  const std::vector<int>& GetActiveDragFingers() override;
  // Outside a touch this falls back to the stored start position, so check IsDragging() before
  // treating it as a live pointer.
  engine::Vector2 GetDragScreenCenter() const override { return _isTouching ? _currentTouchPosition : _touchStartPosition; }
  engine::Vector2 GetLastDragScreenCenter() const override { return _touchStartPosition; }
  bool IsDragInBounds(const engine::Rect& bounds) const override;
  // Follows the touch flag with no minimum distance, unlike a drag that must first pass a
  // threshold.
  bool IsDragging() const override { return _isTouching; }

 protected:
  // The touch state lives in this class and the base only asks for it, so the pointer hooks have
  // to keep _isTouching up to date.
  bool PointerHeld() const override { return _isTouching; }
  void PointerPressed(const engine::PointerEvent& e) override;
  void PointerDragged(const engine::PointerEvent& e) override;
  void PointerReleased(const engine::PointerEvent* release) override;
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  void OnEnable() override;
  // Goes through the same reset as Reset(), so that input held at that moment does not outlast the
  // component's being enabled.
  void OnDisable() override { ResetInput(); }

 private:
  void UpdateInput();
  void ResetInput();
  void TouchEnded();
  void UpdateVisualState();
  void SetIndicatorActive(bool active);

  bool _isTouching = false;
  engine::Vector2 _inputVector;
  Direction _currentDirection = Direction::None;
  // Kept beside the current direction so that a change can be told from a repeat.
  Direction _previousDirection = Direction::None;
  // Both are screen positions; the screen queries above return them unconverted.
  engine::Vector2 _touchStartPosition, _currentTouchPosition;
  float _dragStartTime = 0.0f;
  std::vector<int> _fingers;
};

// The lean pad, whose events are reached through accessors instead of an inspector table. Its
// settings are plain fields with no clamping setters, so the caller must keep _deadzone and
// _sensitivity in a sensible range.
class VirtualDPadHandler : public engine::Component,
                           public DPadTypes,
                           public PointerDragControl {
 public:
  VirtualDPadHandler() : PointerDragControl(false) {}

  std::string _dpadId = "DPad1";
  DirectionMode _directionMode = DirectionMode::EightWay;
  float _deadzone = 0.2f;
  float _sensitivity = 1.0f;
  bool _normalizeDiagonal = true;

  engine::Event<engine::Vector2>& OnDirectionChanged() { return _onDirectionChanged; }
  engine::Event<Direction>& OnDirectionEnumChanged() { return _onDirectionEnumChanged; }
  engine::Event<>& OnTouchBegan() { return _onTouchBegan; }
  engine::Event<>& OnTouchEnded() { return _onTouchEnded; }

  const std::string& DPadId() const { return _dpadId; }
  engine::Vector2 InputVector() const { return _inputVector; }
  Direction CurrentDirection() const { return _currentDirection; }
  bool IsTouching() const { return _isTouching; }
  bool Interactable() const { return _interactable; }
  // Changes the flag and nothing else; the stored vector and direction keep their last values.
  void SetInteractable(bool value) { _interactable = value; }
  float Horizontal() const { return _inputVector.x; }
  float Vertical() const { return _inputVector.y; }
  bool IsDirectionActive(Direction direction) const { return DPadTypes::IsDirectionActive(_currentDirection, direction); }

 protected:
  bool PointerHeld() const override { return _isTouching; }
  void PointerPressed(const engine::PointerEvent& e) override;
  void PointerDragged(const engine::PointerEvent& e) override;
  void PointerReleased(const engine::PointerEvent* release) override;
  void OnCreate() override;
  void OnDisable() override;

 private:
  void UpdateInput();
  void TouchEnded();

  bool _isTouching = false;
  // Stored between pointer events, so polling code can read it at any time without raising an
  // event.
  engine::Vector2 _inputVector;
  Direction _currentDirection = Direction::None;
  Direction _previousDirection = Direction::None;
  engine::Vector2 _touchStartPosition, _currentTouchPosition;
  engine::Event<engine::Vector2> _onDirectionChanged;
  engine::Event<Direction> _onDirectionEnumChanged;
  engine::Event<> _onTouchBegan, _onTouchEnded;
};

}  // namespace CoreModules::InputManagerSystem::UI
