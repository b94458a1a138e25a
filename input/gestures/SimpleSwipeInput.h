/*
 * Holds the settings, stroke state and events of a swipe; a stroke is opened by StartStroke,
 * closed by EndStroke, and its direction comes from DirectionOf. The start position, start time
 * and _isSwiping describe the stroke under way, while the separate _last members keep the previous
 * swipe for the overlay, so a new stroke can begin without wiping what is drawn.
 */
#pragma once
// A self-polling swipe of touch 0 (or the mouse): a stroke long and quick enough is
// classified into four directions, or eight with diagonals, and reported through scene
// events. Its interface events are never raised. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "engine/format/EnumNames.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/gestures/LightweightGestureSwitch.h"
#include "input/core/LightweightGestureInputs.h"
#include "input/core/OverlayShapes.h"

namespace CoreModules::InputManagerSystem::Lightweight {

class SimpleSwipeInput : public engine::Component,
                         public iSwipeInput,
                         public ComponentGestureSwitch<SimpleSwipeInput, GestureType::Swipe>,
                         public Configuration::iSimpleSwipeInput {
 public:
  // None has the value 0, so a value-initialised direction means no swipe. The straight directions
  // are 1 to 4 and the diagonals 5 to 8.
  enum class SwipeDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4, UpLeft = 5, UpRight = 6, DownLeft = 7, DownRight = 8 };
  static constexpr float VISUALIZATION_DURATION = 1.0f;

  struct SceneEvents {
    engine::Event<SwipeDirection> OnSwipe;
    engine::Event<engine::Vector2> OnSwipeWithVector;
    // One event for each direction except None. The interface accessors below cover only the
    // general swipe and the four straight directions, so diagonals have an event of their own only
    // here.
    engine::Event<> OnSwipeUp, OnSwipeDown, OnSwipeLeft, OnSwipeRight, OnSwipeUpLeft, OnSwipeUpRight, OnSwipeDownLeft,
        OnSwipeDownRight;
  };

  float _minSwipeDistance = 100.0f;
  // Together with _minSwipeDistance this implies a lowest average speed: 100 within 0.5 is 200 per
  // second at the defaults.
  float _maxSwipeTime = 0.5f;
  bool _detectDiagonals = false;
  float _diagonalThreshold = 30.0f;
  bool _enableMouseInput = true;
  bool _debugMode = false;
  bool _showSwipeArrow = true;
  SceneEvents Events;

  PayloadEvent<SwipeData>& OnSwipe() override { return _onSwipeEvent; }
  PayloadEvent<SwipeData>& OnSwipeUp() override { return _onSwipeUpEvent; }
  PayloadEvent<SwipeData>& OnSwipeDown() override { return _onSwipeDownEvent; }
  PayloadEvent<SwipeData>& OnSwipeLeft() override { return _onSwipeLeftEvent; }
  PayloadEvent<SwipeData>& OnSwipeRight() override { return _onSwipeRightEvent; }
  // Shares its setting with SetMinSwipeDistance, so whichever of the two is called last wins.
  void SetSwipeThreshold(float threshold) override { SetMinSwipeDistance(threshold); }
  // Discards its argument: there is no velocity setting, and speed is bounded only through
  // distance and time.
  void SetSwipeMinVelocity(float) override {}
  void SetMinSwipeDistance(float distance) override;
  void SetMaxSwipeTime(float time) override;
  void SetDetectDiagonals(bool detect) override { _detectDiagonals = detect; }

  void DisableGesture() override;
  using ComponentGestureSwitch<SimpleSwipeInput, GestureType::Swipe>::SetEnabled;

  SwipeDirection DirectionOf(engine::Vector2 delta) const;
  void BuildOverlay(std::vector<OverlayShape>& out) const;

 protected:
  void OnUpdate() override;
  void OnGui() override;

 private:
  void StartStroke(engine::Vector2 position);
  void EndStroke(engine::Vector2 position);

  engine::Vector2 _swipeStartPos;
  float _swipeStartTime = 0.0f;
  bool _isSwiping = false;
  engine::Vector2 _lastSwipeStart, _lastSwipeEnd;
  float _lastSwipeVisualizationTime = 0.0f;
  // Tells "no swipe so far" apart from a swipe at time 0, which _lastSwipeVisualizationTime alone
  // could not, as it starts at 0.
  bool _hasLastSwipe = false;
  std::vector<OverlayShape> _overlay;
  PayloadEvent<SwipeData> _onSwipeEvent, _onSwipeUpEvent, _onSwipeDownEvent, _onSwipeLeftEvent, _onSwipeRightEvent;
};

}  // namespace CoreModules::InputManagerSystem::Lightweight

namespace CoreModules::InputManagerSystem::Lightweight {
// Repeats the enumerators in the order of the enum, so a direction added there has to be added
// here as well.
QV_ENUM_NAMES(SimpleSwipeInput::SwipeDirection, None, Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight)
}
