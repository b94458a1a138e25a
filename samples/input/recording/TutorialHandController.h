#pragma once
// Plays a recorded tutorial file on the touch recorder and moves a pointing hand along it,
// pressing and lifting it with the recorded touch phases. When the file is missing from the
// data folder and a shipped recording is set, that recording is installed first.

#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/ui/UiText.h"
#include "input/gestures/TouchRecorderInput.h"

namespace CoreModules::InputManagerSystem::Examples::Recording {

class TutorialHandController : public engine::Component {
 public:
  engine::Handle<TouchRecorderInput> _recorder;  // the first recorder of the scene when unset at start
  engine::Handle<engine::Object> _handTransform;  // optional
  engine::Handle<engine::Animator> _handAnimator;  // optional; its bool "IsPressed" follows the touch
  std::string _tutorialFile = "tutorial_swipe_right.json";
  std::string _shippedRecording;  // JSON text installed under _tutorialFile when it is missing
  engine::Handle<engine::UiText> _statusText;  // optional: why a tutorial did not play

  std::filesystem::path TutorialPath() const;
  void PlayTutorial();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void Bind(bool on);
  void Report(std::string status);
  bool InstallShippedRecording();
  void OnTouchPlayback(const TouchRecordData& touch);
  void OnPlaybackCompleted();

  engine::Handle<TouchRecorderInput> _bound;
};

}  // namespace CoreModules::InputManagerSystem::Examples::Recording
