/*
 * Plays a tutorial recording and lets a hand object act it out. PlayTutorial makes sure the file
 * exists, installing the built-in text if needed, loads it and starts the recorder. From then on
 * the recorder's events drive the hand: each played touch moves it and sets its pressed state, and
 * completion hides it. Those events arrive only if the handlers were bound on enabling, when
 * _recorder must already be set.
 */
#include "samples/input/recording/TutorialHandController.h"

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/format/Format.h"
#include "samples/input/recording/RecordingSupport.h"

namespace CoreModules::InputManagerSystem::Examples::Recording {

namespace {
constexpr std::string_view kTag = "TutorialHandController";
}

std::filesystem::path TutorialHandController::TutorialPath() const { return RecordingPath(_recorder, _tutorialFile); }

void TutorialHandController::OnEnable() { Bind(true); }
void TutorialHandController::OnDisable() { Bind(false); }

void TutorialHandController::OnStart() {
  // A recorder found only now is listened to from the next enabling on.
  FindRecorder(_recorder);
  if (!_recorder.Get()) LogError(kTag, "No TouchRecorderInput in the scene; the tutorial cannot play.");
}

void TutorialHandController::Bind(bool on) {
  if (on) {
    TouchRecorderInput* r = _recorder.Get();
    // Already bound means nothing to do; adding the handlers again would handle each touch twice.
    if (!r || _bound.Get()) return;
    r->OnTouchPlayback() += engine::Action<const TouchRecordData&>(this, &TutorialHandController::OnTouchPlayback);
    r->OnPlaybackCompleted() += engine::Action<>(this, &TutorialHandController::OnPlaybackCompleted);
    _bound = _recorder;
    return;
  }
  // Removes the handlers from the recorder they were added to, even if _recorder has been changed
  // since.
  if (TouchRecorderInput* r = _bound.Get()) {
    r->OnTouchPlayback() -= engine::Action<const TouchRecordData&>(this, &TutorialHandController::OnTouchPlayback);
    r->OnPlaybackCompleted() -= engine::Action<>(this, &TutorialHandController::OnPlaybackCompleted);
  }
  _bound = {};
}

void TutorialHandController::Report(std::string status) { SetText(_statusText, status); }

bool TutorialHandController::InstallShippedRecording() {
  // Dereferences the handle unchecked, so the caller must have made sure that there is a recorder,
  // as PlayTutorial does.
  const engine::DataFolder folder = RecordingFolder(*_recorder.Get());
  if (!folder.WriteTextAtomic(_tutorialFile, _shippedRecording)) {
    LogWarning(kTag, engine::Format("Could not install the shipped tutorial \"{0}\"; nothing plays.", _tutorialFile));
    return false;
  }
  LogInfo(kTag, engine::Format("Installed the shipped tutorial \"{0}\".", _tutorialFile));
  return true;
}

void TutorialHandController::PlayTutorial() {
  TouchRecorderInput* r = _recorder.Get();
  if (!r) return Report("No recorder in the scene.");
  // The shipped text is used only when no file is there, so a tutorial already in the folder is
  // never overwritten, not even one that then fails to load.
  if (!RecordingFolder(*r).IsFile(_tutorialFile)) {
    if (_shippedRecording.empty()) {
      LogWarning(kTag, engine::Format("No tutorial file \"{0}\" to play.", _tutorialFile));
      return Report("No tutorial recording to play.");
    }
    if (!InstallShippedRecording()) return Report("Could not install the tutorial recording.");
  }
  const std::shared_ptr<TouchRecording> recording = LoadForPlayback(*r, _tutorialFile, kTag, "tutorial");
  if (!recording) return Report("Could not load the tutorial recording (see the log).");
  // An empty recording is turned away before the hand is shown, as there would be no touch to
  // place it.
  if (recording->Touches.empty()) return Report("The tutorial recording holds no touches.");
  r->StartPlayback(recording);
  // Clears the reason left by an earlier failed attempt.
  Report("");
  if (engine::Object* hand = _handTransform.Get()) hand->SetActive(true);
}

void TutorialHandController::OnTouchPlayback(const TouchRecordData& touch) {
  engine::Object* hand = _handTransform.Get();
  // Without a hand the animator is not driven either, even if one is set.
  if (!hand) return;
  if (const engine::Camera* camera = engine::Camera::Main()) {
    engine::Vector3 at = camera->ScreenToWorldPoint(engine::Vector3(touch.Position.x, touch.Position.y, 10.0f));
    // The depth of 10 serves only the conversion; the hand itself is kept at z 0. Without a main
    // camera it stays where it is, but its pressed state still follows the touch.
    at.z = 0.0f;
    hand->Transform().SetPosition(at);
  }
  engine::Animator* animator = _handAnimator.Get();
  if (!animator) return;
  if (touch.Phase == engine::TouchPhase::Began) animator->SetBool("IsPressed", true);
  if (touch.Phase == engine::TouchPhase::Ended) animator->SetBool("IsPressed", false);
}

void TutorialHandController::OnPlaybackCompleted() {
  if (engine::Object* hand = _handTransform.Get()) hand->SetActive(false);
}

}  // namespace CoreModules::InputManagerSystem::Examples::Recording
