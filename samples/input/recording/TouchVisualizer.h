#pragma once
// Shows the touch recorder's state in a status text (with the time recorded so far while it
// records) and moves a cursor copy along a playback, red while pressed.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/gestures/TouchRecorderInput.h"

namespace CoreModules::InputManagerSystem::Examples::Recording {

class TouchVisualizer : public engine::Component {
 public:
  engine::Handle<TouchRecorderInput> _recorder;  // the first recorder of the scene when unset at start
  engine::Handle<engine::UiImage> _cursorPrefab;  // optional; hidden at start, copied at the first playback
  engine::Handle<engine::Object> _canvasTransform;  // parent of the cursor copy
  engine::Handle<engine::UiText> _statusText;       // optional

  engine::UiImage* ActiveCursor() const { return _activeCursor.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Bind(bool on);
  void UpdateStatus(const std::optional<std::string>& message = std::nullopt);
  float RecordedSeconds() const;
  void OnRecordingStarted();
  void OnRecordingCompleted(const std::shared_ptr<TouchRecording>& recording);
  void OnPlaybackStarted();
  void OnPlaybackCompleted();
  void OnTouchPlayback(const TouchRecordData& touch);

  engine::Handle<engine::UiImage> _activeCursor;
  engine::Handle<TouchRecorderInput> _bound;  // the recorder the handlers are on
  std::optional<float> _recordingStartedAt;   // game time of the recording start this sample saw
};

}  // namespace CoreModules::InputManagerSystem::Examples::Recording
