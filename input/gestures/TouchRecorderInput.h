#pragma once
// Records every touch of the device (and the primary button of a real mouse, as finger 0;
// the press the engine emulates for a finger is not stored twice) frame by frame, plays a
// recording back as one event per sample at its time, and saves and loads recordings as the
// library's touch recording file (JSON). Needs no input manager.
//
// Files live under one base folder: `_recordingFolder` when set, else the persistent data
// folder; a file name that would leave it (absolute, "..", links) is refused. Loading reads
// through the engine's limited JSON reader and refuses files over the size or sample caps.
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/reflect/Reflect.h"

namespace CoreModules::InputManagerSystem {

class TouchRecordData {
 public:
  int FingerID = 0;  // 0 for the mouse
  engine::Vector2 Position;
  float Time = 0.0f;  // seconds since the recording started
  engine::TouchPhase Phase = engine::TouchPhase::Began;
};
QV_REFLECT(TouchRecordData, FingerID, Position, Time, Phase)

class TouchRecording {
 public:
  std::string Name;
  std::vector<TouchRecordData> Touches;
  float Duration = 0.0f;
};
QV_REFLECT(TouchRecording, Name, Touches, Duration)

class TouchRecorderInput : public engine::Component {
 public:
  // Caps of a loaded file and of a recording in progress (an hour of ten fingers would be
  // far more; a demonstration needs far less).
  static constexpr std::size_t MaxFileBytes = std::size_t{8} * 1024 * 1024;
  static constexpr std::size_t MaxSamples = 100000;

  bool _autoStartRecording = false;
  engine::Key _recordKey = engine::Key::R;
  engine::Key _playKey = engine::Key::P;
  float _playbackSpeed = 1.0f;
  bool _loopPlayback = false;
  std::string _recordingFolder;  // absolute; empty: the persistent data folder

  TouchRecorderInput() = default;
  TouchRecorderInput(const TouchRecorderInput& other);

  engine::Event<>& OnRecordingStarted() { return _onRecordingStarted; }
  engine::Event<const std::shared_ptr<TouchRecording>&>& OnRecordingCompleted() { return _onRecordingCompleted; }
  engine::Event<>& OnPlaybackStarted() { return _onPlaybackStarted; }
  engine::Event<>& OnPlaybackCompleted() { return _onPlaybackCompleted; }
  engine::Event<const TouchRecordData&>& OnTouchPlayback() { return _onTouchPlayback; }

  bool IsRecording() const { return _isRecording; }
  bool IsPlaying() const { return _isPlaying; }
  const std::shared_ptr<TouchRecording>& CurrentRecording() const { return _currentRecording; }

  void StartRecording();
  void StopRecording();
  // Ignored for a missing or empty recording; restarts a playback under way.
  void StartPlayback(const std::shared_ptr<TouchRecording>& recording);
  // Raises OnPlaybackCompleted, also when nothing played.
  void StopPlayback();
  // False (with a log line) when there is no recording or the file cannot be written.
  bool SaveRecording(std::string_view filename);
  // Null when no file is there (silently) or it is refused, unreadable or malformed (logged).
  std::shared_ptr<TouchRecording> LoadRecording(std::string_view filename) const;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void RecordFrame();
  void PlaybackStep();
  void Append(const TouchRecordData& sample);

  std::shared_ptr<TouchRecording> _currentRecording;
  bool _isRecording = false;
  bool _isPlaying = false;
  bool _capReported = false;
  float _recordStartTime = 0.0f;
  float _playbackStartTime = 0.0f;
  int _playbackIndex = 0;
  engine::Event<> _onRecordingStarted, _onPlaybackStarted, _onPlaybackCompleted;
  engine::Event<const std::shared_ptr<TouchRecording>&> _onRecordingCompleted;
  engine::Event<const TouchRecordData&> _onTouchPlayback;
};

}  // namespace CoreModules::InputManagerSystem
