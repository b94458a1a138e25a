/*
 * Follows one press from pointer down to its end, with OnUpdate advancing it in between. Progress
 * display, triggering and the end of the press are split into private steps that share the holding
 * flag, the triggered flag and the current progress. It implements GestureSwitch directly, so code
 * that works through that interface can treat it like the gestures that derive from the shared
 * base.
 */
#pragma once
// A press that stays on one UI element, without moving too far, for the long-tap duration:
// progress is shown while it lasts and the long tap is reported once, with vibration,
// sound and a completion effect. Keeps its own switch and caches (no gesture base).

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "input/controls/ControlSupport.h"

namespace CoreModules::InputManagerSystem::UI {

class UILongTapHandler final : public engine::Component,
                               public GestureSwitch,
                               public iLongTapInput,
                               public InspectorEventSource,
                               public engine::IUiPointerDown,
                               public engine::IUiPointerUp,
                               public engine::IUiPointerExit {
 public:
  // Explicit values keep each entry's number fixed if the order changes. They are plain choices
  // and not bit flags, so one style is selected at a time.
  enum class ProgressType { Fill = 0, Scale = 1, Color = 2, Ring = 3 };

  float _longTapDuration = 0.8f;
  float _maxMovementDistance = 20.0f;
  bool _cancelOnExit = true;
  bool _showProgress = true;
  ProgressType _progressType = ProgressType::Fill;
  engine::Handle<engine::UiImage> _progressFillImage;
  engine::Handle<engine::UiImage> _progressRing;
  engine::Color _progressColorStart{1.0f, 1.0f, 1.0f, 0.3f};
  engine::Color _progressColorEnd{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  bool _scaleOnHold = true;
  float _completeScale = 1.1f;
  bool _vibrateOnComplete = true;
  int _vibrationDuration = 50;
  bool _enableSound = false;
  // May be null, which is its starting state, and shares ownership of the clip with its other
  // holders.
  std::shared_ptr<engine::AudioClip> _completeSound;
  float _soundVolume = 1.0f;
  bool _showProgressGizmo = true;
  bool _debugModeLongTap = false;

  struct SceneEvents {
    // The input interface offers just OnLongTap, so code that wants progress or cancellation has
    // to listen through Events.
    engine::Event<> OnLongTapCompleted;
    engine::Event<float> OnLongTapProgress;
    engine::Event<> OnLongTapCancelled;
  } Events;

  PayloadEvent<LongTapData>& OnLongTap() override { return _onLongTap; }
  void SetLongTapDuration(float duration) override;
  void SetMaxMovementDistance(float distance) override;
  bool IsGestureEnabled() const override { return _isEnabled; }
  // Flips the switch without starting anything, so a finger that is already down is not turned
  // into a press here.
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;

  // Returns the stored value from the last change; it does not work out the elapsed time when
  // called.
  float GetProgress() const { return _currentProgress; }
  bool IsHolding() const { return _isHolding; }
  // Separate from IsHolding, so a caller can tell a press that has already reported from one that
  // is still counting.
  bool HasTriggered() const { return _hasTriggered; }
  void Cancel();

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnPointerExit(const engine::PointerEvent& e) override;

 protected:
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void ShowImages(bool show);
  void UpdateDisplay(float p);
  void ResetDisplay();
  void Trigger();
  void EndPress();

  bool _isEnabled = true;
  bool _isHolding = false;
  // Has to be cleared between presses, otherwise the once-per-press rule would also silence the
  // next one.
  bool _hasTriggered = false;
  engine::Vector2 _holdStartPosition;
  float _holdStartTime = 0.0f;
  engine::Vector2 _currentPointerPosition;
  float _currentProgress = 0.0f;
  // Resting values for undoing the hold effects. They start at scale one and white, so they mean
  // something only after the element's real look has been read.
  engine::Vector3 _originalScale{1.0f, 1.0f, 1.0f};
  engine::Color _originalColor = engine::Color::white();
  float _originalFillAmount = 0.0f;
  engine::Handle<engine::UiRect> _rect;
  engine::Handle<engine::Graphic> _graphic;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  engine::Handle<engine::AudioSource> _audioSource;
  PayloadEvent<LongTapData> _onLongTap;
};

}  // namespace CoreModules::InputManagerSystem::UI
