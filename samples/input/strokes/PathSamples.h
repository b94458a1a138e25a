#pragma once
// Samples on the drawn-path recorder: record/stop/play/clear controls with a list of the
// recordings, a line that follows a playback, a hand that shows a recorded gesture, and a
// lock that compares a drawing with a stored one.

#include <functional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "input/gestures/PathRecorderInput.h"

namespace CoreModules::InputManager::Examples::PathRecorder {

using InputManagerSystem::PathRecorderInput;
using InputManagerSystem::RecordedPath;

// A drop-down list as far as the sample needs one: its entries and the selected index.
class RecordingsDropdown : public engine::Component {
 public:
  std::vector<std::string> options;
  int value = 0;
  void ClearOptions() {
    options.clear();
    value = 0;
  }
};

class BasicRecorderExample : public engine::Component {
 public:
  engine::Handle<PathRecorderInput> _recorder;
  engine::Handle<engine::UiText> _statusText;
  engine::Handle<RecordingsDropdown> _recordingsDropdown;
  engine::Handle<engine::UiButton> _recordButton, _stopButton, _playButton, _clearButton;

  void StartRecording();
  void StopAction();
  void PlaySelected();
  void ClearAll();
  void OnRecordingFinished(const RecordedPath& path);
  void RefreshDropdown();
  void UpdateStatus(const std::string& status);
  void UpdateUI();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Bind(bool on);
  void OnStarted();
  void OnPlaybackStarted();
  void OnPlaybackCompleted();
  bool _bound = false;
};

namespace Utilities {

class PathVisualizer : public engine::Component {
 public:
  engine::Handle<PathRecorderInput> _recorder;
  engine::Handle<engine::Camera> _uiCamera;
  engine::Handle<engine::LineRenderer> _lineRenderer;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Bind(bool on);
  void OnPlaybackStarted();
  void OnPlaybackUpdate(engine::Vector2 screen, float progress);
  void OnPlaybackCompleted() {}
  bool _bound = false;
};

}  // namespace Utilities

namespace Tutorial {

class TutorialHandGuide : public engine::Component {
 public:
  engine::Handle<PathRecorderInput> _recorder;
  engine::Handle<engine::UiRect> _handIcon;
  engine::Handle<engine::CanvasGroup> _handCanvasGroup;
  bool _autoPlayOnStart = true;
  bool _loop = true;
  std::string _tutorialPathJson;

  void PlayTutorial();
  void StopTutorial();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Bind(bool on);
  void SetHandVisible(bool on);
  void OnPlaybackStarted();
  void OnPlaybackUpdate(engine::Vector2 screen, float progress);
  void OnPlaybackCompleted();
  bool _bound = false;
  bool _stopping = false;
};

}  // namespace Tutorial

namespace Security {

// A demonstration of comparing drawings, not access control: it judges only the aspect ratio
// of the two bounding boxes, which anyone can match.
class SignatureLock : public engine::Component {
 public:
  engine::Handle<PathRecorderInput> _recorder;
  float _requiredSimilarity = 0.8f;
  engine::Event<> OnUnlockSuccess, OnUnlockFailed;

  void StartSetupSignature();
  void ValidateSignature(const RecordedPath& path);
  static float CalculateSimpleSimilarity(const RecordedPath& a, const RecordedPath& b);
  static float GetAspectRatio(const RecordedPath& path);
  const RecordedPath& Signature() const { return _signature; }
  bool IsSettingUp() const { return _isSettingUpSignature; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void HandleInput(const RecordedPath& path);
  RecordedPath _signature;
  bool _isSettingUpSignature = false;
  bool _bound = false;
};

}  // namespace Security

}  // namespace CoreModules::InputManager::Examples::PathRecorder
