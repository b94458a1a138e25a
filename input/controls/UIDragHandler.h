#pragma once
// Drags one UI element by the pointer's movement (in canvas units), optionally on one axis
// and inside bounds, lifts it while dragged and on release snaps it to a grid and / or
// glides it back to its rest position. One DragData, refilled for every event.

#include <memory>

#include "engine/math/Curve.h"
#include "engine/math/Rect.h"
#include "engine/ui/PointerHandlers.h"
#include "input/controls/UIGestureHandlerBase.h"

namespace CoreModules::InputManagerSystem::UI {

class UIDragHandler : public UIGestureHandlerBase,
                      public iDragCore,
                      public engine::IUiBeginDrag,
                      public engine::IUiDrag,
                      public engine::IUiEndDrag {
 public:
  enum class DragAxis { Both = 0, Horizontal = 1, Vertical = 2 };

  float _dragThreshold = 5.0f;  // kept and settable; the event system's threshold decides
  DragAxis _dragAxis = DragAxis::Both;
  bool _constrainToBounds = false;
  engine::Rect _boundsRect;  // x min, y min, width, height in the parent's units
  bool _autoCalculateBounds = true;
  bool _returnToOriginalPosition = false;
  float _returnDuration = 0.3f;
  engine::Curve _returnCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  bool _snapToGrid = false;
  engine::Vector2 _gridSize{50.0f, 50.0f};
  bool _scaleWhileDragging = true;
  float _dragScale = 1.1f;
  bool _changeOpacity = true;
  float _dragOpacity = 0.7f;
  bool _debugModeDrag = false;
  bool _showBoundsGizmo = true;

  struct SceneEvents {
    engine::Event<> OnDragBegin;
    engine::Event<engine::Vector2> OnDraggingDelta;
    engine::Event<> OnDragEnd;
    engine::Event<> OnReturnComplete;
  } Events;

  PayloadEvent<DragData>& OnDragBegan() override { return _onDragBegan; }
  PayloadEvent<DragData>& OnDragging() override { return _onDragging; }
  PayloadEvent<DragData>& OnDragEnded() override { return _onDragEnded; }
  void SetDragThreshold(float threshold) override;

  bool IsDragging() const { return _isDragging; }
  void UpdateOriginalPosition();
  void SetBounds(const engine::Rect& bounds);
  void ForceReturnToOriginal() { StartReturn(); }
  float GetTotalDragDistance() const { return _totalDragDistance; }
  float GetDragDuration() const;
  const std::shared_ptr<DragData>& GetCurrentDragData() const { return _cachedDragData; }
  bool IsReturning() const { return _returnTween->IsActive(); }

  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

 protected:
  const char* ClassName() const override { return "UIDragHandler"; }
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Fill(const engine::PointerEvent* e, engine::Vector2 delta, bool begin);
  void RestoreLook();
  void StartReturn();

  bool _isDragging = false;
  engine::Vector2 _dragStartPosition;
  engine::Vector2 _originalAnchoredPosition;
  float _dragStartTime = 0.0f;
  float _totalDragDistance = 0.0f;
  engine::Vector3 _originalDragScale{1.0f, 1.0f, 1.0f};
  float _originalOpacity = 1.0f;
  engine::Handle<engine::UiRect> _parentRect;
  bool _boundsCalculated = false;
  engine::Fresh<engine::Tween> _returnTween;  // a copy runs none of the source's tweens
  std::shared_ptr<DragData> _cachedDragData;
  std::shared_ptr<InputData> _cachedInputData;
  PayloadEvent<DragData> _onDragBegan, _onDragging, _onDragEnded;
};

}  // namespace CoreModules::InputManagerSystem::UI
