#pragma once
// Draws what an input manager sees over the screen with the debug GUI: a circle and id per
// touching finger, a fading trail of each finger's path, velocity arrows and a text panel
// with the manager's status, mode, gesture counts, frame rate and trail count.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "input/core/InputManager.h"
#include "input/core/OverlayShapes.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

enum class DebugTextPosition { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
QV_ENUM_NAMES(DebugTextPosition, TopLeft, TopRight, BottomLeft, BottomRight)

class InputDebugVisualizer : public engine::Component {
 public:
  static constexpr int MaxTrailPoints = 50;
  static constexpr float TrailFadeSeconds = 0.5f;

  engine::Handle<InputManager> _inputManager;  // found in the scene at creation when empty
  bool _showTouchPoints = true;
  bool _showGestureTrails = true;
  bool _showDebugText = true;
  bool _showInputIDs = true;
  bool _showVelocityVectors = false;
  engine::Color _touchColor{0.0f, 1.0f, 0.0f, 0.8f};
  engine::Color _trailColor{1.0f, 1.0f, 0.0f, 0.6f};
  engine::Color _velocityColor{1.0f, 0.0f, 0.0f, 0.8f};
  float _touchRadius = 30.0f;
  float _trailThickness = 3.0f;
  DebugTextPosition _textPosition = DebugTextPosition::TopLeft;
  int _fontSize = 12;
  engine::Color _panelBackgroundColor{0.0f, 0.0f, 0.0f, 0.7f};

  InputDebugVisualizer() = default;
  InputDebugVisualizer(const InputDebugVisualizer& other);

  void SetInputManager(InputManager* manager);
  void ResetGestureCounts();
  void ClearTrails() { _trails.Clear(); }
  void ToggleTouchPoints(bool show) { _showTouchPoints = show; }
  void ToggleGestureTrails(bool show) { _showGestureTrails = show; }
  void ToggleDebugText(bool show) { _showDebugText = show; }

  // The panel's rectangle and lines (rich-text tags as written) for the current state.
  engine::Rect PanelRect() const;
  std::vector<std::string> PanelLines() const;
  // Everything the overlay draws this frame, in GUI coordinates.
  void BuildOverlay(std::vector<OverlayShape>& shapes) const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnGui() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void HandleInputBegan(const std::shared_ptr<InputData>& data);
  void HandleInputMoved(const std::shared_ptr<InputData>& data);
  void HandleInputEnded(const std::shared_ptr<InputData>& data);
  void HandleTap(const std::shared_ptr<TapData>& data);
  void HandleDragBegan(const std::shared_ptr<DragData>& data);
  void HandleDragging(const std::shared_ptr<DragData>& data);
  void HandleDragEnded(const std::shared_ptr<DragData>& data);
  void HandleSwipe(const std::shared_ptr<SwipeData>& data);
  void HandleHoldBegan(const std::shared_ptr<HoldData>& data);
  void HandlePinchBegan(const std::shared_ptr<PinchData>& data);
  engine::Routine FadeTrail(int fingerID);
  void AddLine(std::vector<OverlayShape>& shapes, engine::Vector2 a, engine::Vector2 b, const engine::Color& color,
               float thickness) const;

  SmallMap<int, std::vector<engine::Vector2>> _trails;
  SmallMap<int, engine::Vector2> _currentPositions;
  SmallMap<int, engine::Vector2> _velocities;
  int _tapCount = 0;
  int _dragCount = 0;
  int _swipeCount = 0;
  int _holdCount = 0;
  int _pinchCount = 0;
  float _fpsWindowStart = 0.0f;
  int _fpsFrames = 0;
  int _currentFps = 0;
  bool _subscribed = false;
  std::array<engine::Subscription, 10> _subscriptions;
  std::vector<OverlayShape> _overlayScratch;
};

}  // namespace CoreModules::InputManagerSystem
