#pragma once
// A swipe over one UI element: a drag long and fast enough and short in time, decided into
// four or eight directions (optionally one axis), with an optional drag-along preview, an
// elastic return when the drag is no swipe, and page counting.

#include <memory>

#include "engine/ui/PointerHandlers.h"
#include "input/controls/UIGestureHandlerBase.h"

namespace CoreModules::InputManagerSystem::UI {

class UISwipeHandler : public UIGestureHandlerBase,
                       public iSwipeInput,
                       public engine::IUiBeginDrag,
                       public engine::IUiDrag,
                       public engine::IUiEndDrag {
 public:
  enum class SwipeAxisMode { Both = 0, Horizontal = 1, Vertical = 2 };

  float _swipeThreshold = 100.0f;
  float _swipeMaxDuration = 0.5f;
  float _minSwipeVelocity = 200.0f;
  bool _detectDiagonals = false;
  SwipeAxisMode _swipeAxis = SwipeAxisMode::Both;
  bool _enableVisualPreview = true;
  float _previewScale = 0.3f;
  bool _enableElastic = true;
  float _elasticDuration = 0.3f;
  bool _enablePagination = false;
  float _pageSize = 300.0f;
  int _currentPage = 0;

  struct SceneEvents {
    engine::Event<SwipeDirection> OnSwipeEvent;
    engine::Event<> OnSwipeLeftEvent, OnSwipeRightEvent, OnSwipeUpEvent, OnSwipeDownEvent;
    engine::Event<int> OnPageChangedEvent;
  } Events;

  PayloadEvent<SwipeData>& OnSwipe() override { return _onSwipe; }
  PayloadEvent<SwipeData>& OnSwipeUp() override { return _onSwipeUp; }
  PayloadEvent<SwipeData>& OnSwipeDown() override { return _onSwipeDown; }
  PayloadEvent<SwipeData>& OnSwipeLeft() override { return _onSwipeLeft; }
  PayloadEvent<SwipeData>& OnSwipeRight() override { return _onSwipeRight; }
  void SetSwipeThreshold(float threshold) override;
  void SetSwipeMinVelocity(float velocity) override;

  int CurrentPage() const { return _currentPage; }
  bool IsDragging() const { return _isDragging; }
  bool IsReturning() const { return _elasticTween->IsActive(); }
  void SetPage(int page);
  void UpdateOriginalPosition();

  // The direction of a movement by its angle; None when no sector holds it.
  static SwipeDirection DirectionOf(engine::Vector2 delta, bool eightWays);

  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

 protected:
  const char* ClassName() const override { return "UISwipeHandler"; }
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Process(SwipeDirection direction, engine::Vector2 delta, float distance, float duration, float velocity);
  void StartElastic();

  engine::Vector2 _swipeStartPos, _swipeCurrentPos;
  float _swipeStartTime = 0.0f;
  bool _isDragging = false;
  bool _swipeDetected = false;
  engine::Vector2 _originalAnchoredPosition;
  engine::Fresh<engine::Tween> _elasticTween;  // a copy runs none of the source's tweens
  PayloadEvent<SwipeData> _onSwipe, _onSwipeUp, _onSwipeDown, _onSwipeLeft, _onSwipeRight;
};

}  // namespace CoreModules::InputManagerSystem::UI
