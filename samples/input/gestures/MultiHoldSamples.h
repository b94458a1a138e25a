#pragma once
// The multi-finger hold sample: configures the hold recogniser and shows the finger count,
// progress and status of each hold, with a sound and a vibration at its start, halfway
// point and end.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Subscription.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "input/gestures/MultiHoldInput.h"

namespace CoreModules::InputManagerSystem::Examples {

class BasicMultiHoldExample : public engine::Component {
 public:
  engine::Handle<MultiHoldInput> _multiHoldInput;
  MultiHoldInput::HoldMode _holdMode = MultiHoldInput::HoldMode::Exact;
  int _requiredFingers = 3;
  float _holdDuration = 1.5f;
  engine::Handle<engine::UiText> _statusText;
  engine::Handle<engine::UiSlider> _progressSlider;
  engine::Handle<engine::UiText> _fingerCountText;
  engine::Handle<engine::Object> _holdIndicatorPanel;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _holdStartClip, _holdCompleteClip, _holdCanceledClip;

  void ApplyConfiguration();
  // Runs only inside an editor, which this engine has not: always inert here.
  void SimulateMultiHold() {}
  void UpdateStatusText(const std::string& message);
  void UpdateFingerCountText(int fingerCount);
  void UpdateProgressSlider(float progress);
  void PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip);

  void HandleHoldStart(int fingerCount);
  void HandleHolding(int fingerCount, float progress);
  void HandleHoldComplete(int fingerCount, float duration);
  void HandleHoldCanceled(int fingerCount);
  bool IsHolding() const { return _isHolding; }

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void HideUIDelayed();
  void ScheduleReset(float seconds);

  bool _isHolding = false;
  bool _halfwayHapticTriggered = false;
  engine::Subscription _start, _holding, _complete, _canceled;
};

}  // namespace CoreModules::InputManagerSystem::Examples
