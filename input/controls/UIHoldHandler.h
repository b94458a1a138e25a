/*
 * Tracks one press through pointer down, up and exit, with OnUpdate carrying it from frame to
 * frame between those callbacks. The hold's state is kept in two flags, a start time, a progress
 * value and two pointer positions, which the query methods expose in part. Other code can end a
 * hold through Cancel or ForceReset.
 */
#pragma once
// A press held on one UI element: began, every frame of the hold, completion after the hold
// duration and cancellation, each as a scene event and a code event with a new HoldData;
// progress on a fill image and a ring image.

#include <memory>

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiImage.h"
#include "input/controls/UIGestureHandlerBase.h"

namespace CoreModules::InputManagerSystem::UI {

class UIHoldHandler : public UIGestureHandlerBase,
                      public iHoldInput,
                      public engine::IUiPointerDown,
                      public engine::IUiPointerUp,
                      public engine::IUiPointerExit {
 public:
  float _holdDuration = 1.0f;
  bool _cancelOnExit = true;
  float _maxMoveDistance = 50.0f;
  engine::Handle<engine::UiImage> _progressFillImage;
  engine::Handle<engine::UiImage> _progressRingImage;
  // The two colours differ in alpha as well as hue, so a linear blend halfway between 0.3 and 1
  // has an alpha of 0.65.
  engine::Color _progressStartColor{1.0f, 1.0f, 1.0f, 0.3f};
  engine::Color _progressEndColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  struct SceneEvents {
    engine::Event<> OnHoldStartedEvent;
    engine::Event<float> OnHoldProgressEvent;
    engine::Event<> OnHoldCompletedEvent;
    engine::Event<> OnHoldCanceledEvent;
  } Events;

  PayloadEvent<HoldData>& OnHoldBegan() override { return _onHoldBegan; }
  PayloadEvent<HoldData>& OnHolding() override { return _onHolding; }
  // The code interface has no event named for completion; its four are began, holding, ended and
  // canceled.
  PayloadEvent<HoldData>& OnHoldEnded() override { return _onHoldEnded; }
  PayloadEvent<HoldData>& OnHoldCanceled() override { return _onHoldCanceled; }
  void SetHoldThreshold(float duration) override;
  // Forwards to the interface's setter, so whatever that setter does to the value holds for both
  // names.
  void SetHoldDuration(float duration) { SetHoldThreshold(duration); }
  void SetMaxMoveDistance(float distance);

  bool IsHolding() const { return _isHolding; }
  float Progress() const { return _holdProgress; }
  // Kept in a flag of its own, so ask this rather than inferring completion from IsHolding turning
  // false.
  bool IsCompleted() const { return _holdCompleted; }
  void ForceReset();
  void Cancel();

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnPointerExit(const engine::PointerEvent& e) override;

 protected:
  const char* ClassName() const override { return "UIHoldHandler"; }
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  // The base version fills the handles and the original look, so an override has to call it for
  // Rect and GraphicOf to return anything.
  void OnCreate() override;
  void OnUpdate() override;

 private:
  // Takes the event as a parameter so that one routine can build the payload for all four.
  void Raise(PayloadEvent<HoldData>& event);
  void SetImagesActive(bool active);
  void Complete();

  bool _isHolding = false;
  bool _holdCompleted = false;
  float _holdStartTime = 0.0f;
  float _holdProgress = 0.0f;
  engine::Vector2 _holdStartPos;
  engine::Vector2 _currentPointerPosition;
  PayloadEvent<HoldData> _onHoldBegan, _onHolding, _onHoldEnded, _onHoldCanceled;
};

}  // namespace CoreModules::InputManagerSystem::UI
