#pragma once
// Records drawn single-finger paths with their timing, keeps the latest in a bounded list,
// plays one back over time as a stream of positions, and converts a recording to and from
// JSON text (the library writes no file for it). Imports are read through the engine's
// limited JSON reader and capped in size and point count. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/delegates/Event.h"
#include "engine/reflect/Reflect.h"
#include "input/gestures/ShapeDrawingInputBase.h"

namespace CoreModules::InputManagerSystem {

struct RecordedPath {
  std::string Name;
  std::vector<engine::Vector2> Points;
  std::optional<std::vector<float>> Timestamps;
  float TotalTime = 0.0f;
  std::string Metadata;
};
QV_REFLECT(RecordedPath, Name, Points, Timestamps, TotalTime, Metadata)

class PathRecorderInput : public ShapeDrawingInputBase {
 public:
  static constexpr std::size_t MaxImportBytes = std::size_t{4} * 1024 * 1024;
  static constexpr std::size_t MaxImportPoints = 100000;

  bool _autoRecord = true;
  int _maxRecordingSlots = 10;
  bool _recordTimestamps = true;
  float _playbackSpeed = 1.0f;
  bool _loopPlayback = false;
  bool _visualizePlayback = true;

  PathRecorderInput() = default;
  PathRecorderInput(const PathRecorderInput& other);

  engine::Event<>& OnRecordingStarted() { return _onRecordingStarted; }
  engine::Event<const RecordedPath&>& OnRecordingCompleted() { return _onRecordingCompleted; }
  engine::Event<>& OnPlaybackStarted() { return _onPlaybackStarted; }
  engine::Event<engine::Vector2, float>& OnPlaybackUpdate() { return _onPlaybackUpdate; }
  engine::Event<>& OnPlaybackCompleted() { return _onPlaybackCompleted; }

  int RecordingCount() const { return static_cast<int>(_recordings.size()); }
  const std::vector<RecordedPath>& Recordings() const { return _recordings; }
  RecordedPath LastRecording() const { return _recordings.empty() ? RecordedPath{} : _recordings.back(); }
  bool IsPlaying() const { return _isPlaying; }
  RecordedPath PlayingPath() const { return _playingPath; }
  float PlaybackSpeed() const { return _playbackSpeed; }
  void SetPlaybackSpeed(float speed) { _playbackSpeed = std::clamp(speed, 0.1f, 5.0f); }

  void StartRecording();
  void StopRecording();
  void ClearRecordings() { _recordings.clear(); }
  void RemoveRecording(int index);
  void PlayRecording(int index);
  void PlayRecording(const RecordedPath& path);
  void StopPlayback();
  // Null for an index out of range.
  std::optional<std::string> ExportRecording(int index) const;
  // Stored like a new recording; refused text is logged and nothing is stored.
  void ImportRecording(const std::string& json);

 protected:
  std::string_view ClassTag() const override { return "PathRecorder"; }
  void HandleFingerDown(const InputData& data) override;
  void HandleFingerUpdate(const InputData& data) override;
  void HandleFingerUp(const InputData& data) override;
  bool MatchesPattern() override { return true; }
  void OnPatternMatched() override {}
  void OnUpdate() override;
  virtual void PlaybackStep();

 private:
  void Store(const RecordedPath& path);

  std::vector<RecordedPath> _recordings;
  RecordedPath _currentRecording;
  std::vector<float> _recordingTimestamps;
  float _recordingStartTime = 0.0f;
  bool _isPlaying = false;
  RecordedPath _playingPath;
  float _playbackStartTime = 0.0f;
  int _playbackCurrentIndex = 0;
  engine::Event<> _onRecordingStarted, _onPlaybackStarted, _onPlaybackCompleted;
  engine::Event<const RecordedPath&> _onRecordingCompleted;
  engine::Event<engine::Vector2, float> _onPlaybackUpdate;
};

}  // namespace CoreModules::InputManagerSystem
