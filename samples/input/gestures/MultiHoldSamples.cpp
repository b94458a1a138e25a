/*
 * Shows the state of a multi-finger hold through texts, a progress slider, a panel, sounds and
 * vibration. At start it finds a hold input, configures it and subscribes to its four events; the
 * handlers then drive the display. A completed or cancelled hold leaves its result on screen and
 * schedules a return to the waiting state, which the next hold withdraws if it begins sooner.
 */
#include "samples/input/gestures/MultiHoldSamples.h"

#include "engine/format/Format.h"
#include "input/controls/ControlSupport.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
// Key of the delayed reset. Scheduling and cancelling must use the same name, or a reset could not
// be withdrawn.
constexpr const char* kResetName = "HideUIDelayed";
}

void BasicMultiHoldExample::OnStart() {
  // A hold input assigned beforehand wins; otherwise one on the same object is used.
  if (!_multiHoldInput) {
    if (MultiHoldInput* own = Owner().GetComponent<MultiHoldInput>()) _multiHoldInput = engine::HandleOf(*own);
  }
  if (MultiHoldInput* input = _multiHoldInput.Get()) {
    // The settings go in before the listeners are attached, so the handlers hear only of holds
    // made under them.
    ApplyConfiguration();
    _start = input->OnMultiHoldStart().Listen([this](int n) { HandleHoldStart(n); });
    _holding = input->OnMultiHolding().Listen([this](int n, float p) { HandleHolding(n, p); });
    _complete = input->OnMultiHoldComplete().Listen([this](int n, float d) { HandleHoldComplete(n, d); });
    _canceled = input->OnMultiHoldCanceled().Listen([this](int n) { HandleHoldCanceled(n); });
  } else {
    InputManagerSystemLog::Error("[BasicMultiHoldExample] MultiHoldInput component not found!");
  }
  // Runs with or without an input, so the display starts in its waiting state either way.
  HideUIDelayed();
}

void BasicMultiHoldExample::OnDestroy() {
  // The listeners capture this object, so the subscriptions must end before it goes; an event
  // after that would call into a destroyed object.
  _start.Reset();
  _holding.Reset();
  _complete.Reset();
  _canceled.Reset();
}

void BasicMultiHoldExample::ApplyConfiguration() {
  MultiHoldInput* input = _multiHoldInput.Get();
  if (!input) return;
  input->SetHoldMode(_holdMode);
  input->SetRequiredFingerCount(_requiredFingers);
  input->SetHoldDuration(_holdDuration);
}

void BasicMultiHoldExample::HandleHoldStart(int fingerCount) {
  // A new hold withdraws the reset still pending from the previous one.
  CancelInvoke(kResetName);
  _isHolding = true;
  // Re-arms the halfway vibration for the new hold. Without this, only the first hold would give
  // one.
  _halfwayHapticTriggered = false;
  UpdateStatusText(engine::Format("Holding with {0} fingers...", fingerCount));
  UpdateFingerCountText(fingerCount);
  if (engine::Object* panel = _holdIndicatorPanel.Get()) panel->SetActive(true);
  PlayAudioClip(_holdStartClip);
  UI::DeviceVibration::Vibrate();
}

void BasicMultiHoldExample::HandleHolding(int, float progress) {
  UpdateProgressSlider(progress);
  // The flag makes this fire once per hold, at the first report of half or more: with progress
  // 0.3, 0.52, 0.6 it vibrates at 0.52 only.
  if (!_halfwayHapticTriggered && progress >= 0.5f) {
    _halfwayHapticTriggered = true;
    UI::DeviceVibration::Vibrate();
  }
}

void BasicMultiHoldExample::HandleHoldComplete(int fingerCount, float duration) {
  _isHolding = false;
  UpdateStatusText(engine::Format("Hold completed! ({0} fingers, {1:F2}s)", fingerCount, duration));
  UpdateProgressSlider(1.0f);
  PlayAudioClip(_holdCompleteClip);
  UI::DeviceVibration::Vibrate();
  // The full bar and the message stay for 2 s before the display resets; a cancelled hold is
  // cleared after 1.5 s.
  ScheduleReset(2.0f);
}

void BasicMultiHoldExample::HandleHoldCanceled(int fingerCount) {
  _isHolding = false;
  UpdateStatusText(engine::Format("Hold canceled (had {0} fingers)", fingerCount));
  UpdateProgressSlider(0.0f);
  PlayAudioClip(_holdCanceledClip);
  ScheduleReset(1.5f);
}

void BasicMultiHoldExample::ScheduleReset(float seconds) {
  Invoke(kResetName, seconds, [this] { HideUIDelayed(); });
}

void BasicMultiHoldExample::HideUIDelayed() {
  UpdateStatusText("Waiting for multi-finger hold...");
  UpdateFingerCountText(0);
  UpdateProgressSlider(0.0f);
  if (engine::Object* panel = _holdIndicatorPanel.Get()) panel->SetActive(false);
}

void BasicMultiHoldExample::UpdateStatusText(const std::string& message) {
  if (engine::UiText* t = _statusText.Get()) t->text = message;
}

void BasicMultiHoldExample::UpdateFingerCountText(int fingerCount) {
  if (engine::UiText* t = _fingerCountText.Get()) t->text = engine::Format("Fingers: {0}", fingerCount);
}

void BasicMultiHoldExample::UpdateProgressSlider(float progress) {
  if (engine::UiSlider* s = _progressSlider.Get()) s->SetValue(progress);
}

void BasicMultiHoldExample::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip) { Samples::PlaySound(_audioSource, clip); }

}  // namespace CoreModules::InputManagerSystem::Examples
