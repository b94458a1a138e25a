#include "input/gestures/PathRecorderInput.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/json/JsonReader.h"
#include "input/core/InputManagerSystemLog.h"
#include "input/core/InputTime.h"
#include "input/gestures/GestureEvents.h"

namespace CoreModules::InputManagerSystem {

namespace {
constexpr std::string_view kTag = "PathRecorder";

std::string WallClockName() {
  const std::int64_t seconds = engine::Time::LocalNowTicks() / 10'000'000;
  const int ofDay = static_cast<int>(((seconds % 86400) + 86400) % 86400);
  char text[32];
  std::snprintf(text, sizeof text, "Recording_%02d%02d%02d", ofDay / 3600, ofDay / 60 % 60, ofDay % 60);
  return text;
}
}  // namespace

PathRecorderInput::PathRecorderInput(const PathRecorderInput& other)
    : ShapeDrawingInputBase(other),
      _autoRecord(other._autoRecord),
      _maxRecordingSlots(other._maxRecordingSlots),
      _recordTimestamps(other._recordTimestamps),
      _playbackSpeed(other._playbackSpeed),
      _loopPlayback(other._loopPlayback),
      _visualizePlayback(other._visualizePlayback) {}

void PathRecorderInput::HandleFingerDown(const InputData& data) {
  // Only a touch that starts a drawing starts a recording: a second finger would otherwise
  // restart the clock and drop the timestamps of the drawing under way.
  const bool wasDrawing = _isDrawing;
  ShapeDrawingInputBase::HandleFingerDown(data);
  if (!wasDrawing && _autoRecord && !_isPlaying) StartRecording();
}

void PathRecorderInput::HandleFingerUpdate(const InputData& data) {
  ShapeDrawingInputBase::HandleFingerUpdate(data);
  if (_autoRecord && _isDrawing && _recordTimestamps) _recordingTimestamps.push_back(detail::Now() - _recordingStartTime);
}

void PathRecorderInput::HandleFingerUp(const InputData& data) {
  if (_isDrawing && _autoRecord) StopRecording();
  ShapeDrawingInputBase::HandleFingerUp(data);
}

void PathRecorderInput::StartRecording() {
  _recordingStartTime = detail::Now();
  _recordingTimestamps.clear();
  if (_recordTimestamps) _recordingTimestamps.push_back(0.0f);
  detail::RaiseGuarded(_onRecordingStarted, kTag, "OnRecordingStarted");
}

void PathRecorderInput::StopRecording() {
  if (_pathPoints.size() < 2) return;
  RecordedPath r;
  r.Name = WallClockName();
  r.Points = _pathPoints;
  if (_recordTimestamps) r.Timestamps = _recordingTimestamps;
  r.TotalTime = detail::Now() - _recordingStartTime;
  r.Metadata = engine::Format("Points: {0}", _pathPoints.size());
  _currentRecording = r;
  Store(r);
  detail::RaiseGuarded(_onRecordingCompleted, kTag, "OnRecordingCompleted", r);
}

void PathRecorderInput::Store(const RecordedPath& path) {
  _recordings.push_back(path);
  if (static_cast<int>(_recordings.size()) > _maxRecordingSlots && !_recordings.empty()) _recordings.erase(_recordings.begin());
}

void PathRecorderInput::RemoveRecording(int index) {
  if (index >= 0 && index < RecordingCount()) _recordings.erase(_recordings.begin() + index);
}

void PathRecorderInput::PlayRecording(int index) {
  if (index >= 0 && index < RecordingCount()) PlayRecording(_recordings[static_cast<std::size_t>(index)]);
}

void PathRecorderInput::PlayRecording(const RecordedPath& path) {
  if (path.Points.size() < 2) return;
  _playingPath = path;  // a copy: the list entry may go while it plays
  _isPlaying = true;
  _playbackStartTime = detail::Now();
  _playbackCurrentIndex = 0;
  detail::RaiseGuarded(_onPlaybackStarted, kTag, "OnPlaybackStarted");
}

void PathRecorderInput::StopPlayback() {
  if (!_isPlaying) return;
  _isPlaying = false;
  _playbackCurrentIndex = 0;
  detail::RaiseGuarded(_onPlaybackCompleted, kTag, "OnPlaybackCompleted");
}

void PathRecorderInput::OnUpdate() {
  if (_isPlaying) PlaybackStep();
}

void PathRecorderInput::PlaybackStep() {
  const float t = (detail::Now() - _playbackStartTime) * _playbackSpeed;
  const RecordedPath& path = _playingPath;
  const int count = static_cast<int>(path.Points.size());
  // A zero total time reads as progress 1, never as a division by zero.
  const float progress = path.TotalTime > 0.0f ? t / path.TotalTime : 1.0f;
  if (path.Timestamps && !path.Timestamps->empty()) {
    const auto& stamps = *path.Timestamps;
    while (_isPlaying && _playbackCurrentIndex < count - 1 && _playbackCurrentIndex < static_cast<int>(stamps.size()) &&
           t >= stamps[static_cast<std::size_t>(_playbackCurrentIndex)]) {
      const engine::Vector2 p = path.Points[static_cast<std::size_t>(_playbackCurrentIndex)];
      ++_playbackCurrentIndex;
      detail::RaiseGuarded(_onPlaybackUpdate, kTag, "OnPlaybackUpdate", p, progress);
    }
  } else {
    const float a = progress * static_cast<float>(count - 1);
    const int k = static_cast<int>(std::floor(a));
    if (k >= 0 && k < count - 1) {
      const engine::Vector2& p0 = path.Points[static_cast<std::size_t>(k)];
      const engine::Vector2& p1 = path.Points[static_cast<std::size_t>(k + 1)];
      const float f = std::clamp(a - static_cast<float>(k), 0.0f, 1.0f);
      detail::RaiseGuarded(_onPlaybackUpdate, kTag, "OnPlaybackUpdate", engine::Vector2(p0.x + (p1.x - p0.x) * f, p0.y + (p1.y - p0.y) * f),
                           progress);
    }
  }
  if (!_isPlaying || t < _playingPath.TotalTime) return;
  if (_loopPlayback) {
    _playbackCurrentIndex = 0;
    _playbackStartTime = detail::Now();
  } else {
    StopPlayback();
  }
}

std::optional<std::string> PathRecorderInput::ExportRecording(int index) const {
  if (index < 0 || index >= RecordingCount()) return std::nullopt;
  return engine::ToJsonText(_recordings[static_cast<std::size_t>(index)], true);
}

void PathRecorderInput::ImportRecording(const std::string& json) {
  const auto fail = [](std::string_view why) { InputManagerSystemLog::Error(engine::Format("[PathRecorder] Import failed: {0}", why)); };
  engine::Json parsed;
  std::string error;
  if (!engine::JsonReader::TryParse(json, parsed, error, engine::JsonLimits{.maxDepth = 8, .maxBytes = MaxImportBytes})) return fail(error);
  if (!parsed.is_object()) return fail("the text is not a JSON object");
  for (const char* key : {"Points", "Timestamps"}) {
    if (const auto it = parsed.find(key); it != parsed.end() && it->is_array() && it->size() > MaxImportPoints) {
      return fail(engine::Format("more than {0} entries in {1}", MaxImportPoints, key));
    }
  }
  RecordedPath path;
  if (!engine::FromJson(parsed, path)) return fail("a field has the wrong kind of value");
  Store(path);
}

}  // namespace CoreModules::InputManagerSystem
