#include "input/gestures/TouchRecorderInput.h"

#include "engine/files/DataFolder.h"
#include "engine/files/PersistentData.h"
#include "engine/format/Format.h"
#include "engine/json/JsonReader.h"
#include "input/core/InputManagerSystemLog.h"
#include "input/core/InputTime.h"
#include "input/gestures/GestureEvents.h"

namespace CoreModules::InputManagerSystem {

namespace {
constexpr std::string_view kTag = "TouchRecorderInput";

engine::DataFolder Folder(const std::string& configured) {
  return engine::DataFolder(configured.empty() ? engine::PersistentData::Root() : std::filesystem::path(configured));
}

bool ValidPhase(engine::TouchPhase phase) {
  const int p = static_cast<int>(phase);
  return p >= 0 && p <= 4;
}
}  // namespace

TouchRecorderInput::TouchRecorderInput(const TouchRecorderInput& other)
    : engine::Component(other),
      _autoStartRecording(other._autoStartRecording),
      _recordKey(other._recordKey),
      _playKey(other._playKey),
      _playbackSpeed(other._playbackSpeed),
      _loopPlayback(other._loopPlayback),
      _recordingFolder(other._recordingFolder) {}

void TouchRecorderInput::OnStart() {
  if (_autoStartRecording) StartRecording();
}

void TouchRecorderInput::OnUpdate() {
  if (engine::Input::KeyDown(_recordKey)) {
    if (_isRecording) {
      StopRecording();
    } else {
      StartRecording();
    }
  }
  if (engine::Input::KeyDown(_playKey) && !_isPlaying && _currentRecording) StartPlayback(_currentRecording);
  if (_isRecording) RecordFrame();
  if (_isPlaying) PlaybackStep();
}

void TouchRecorderInput::StartRecording() {
  _currentRecording = std::make_shared<TouchRecording>();
  _isRecording = true;
  _capReported = false;
  _recordStartTime = detail::Now();
  detail::RaiseGuarded(_onRecordingStarted, kTag, "OnRecordingStarted");
}

void TouchRecorderInput::StopRecording() {
  if (!_isRecording) return;
  _isRecording = false;
  _currentRecording->Duration = detail::Now() - _recordStartTime;
  detail::RaiseGuarded(_onRecordingCompleted, kTag, "OnRecordingCompleted", _currentRecording);
}

void TouchRecorderInput::Append(const TouchRecordData& sample) {
  if (_currentRecording->Touches.size() >= MaxSamples) {
    if (!_capReported) {
      InputManagerSystemLog::Warning(
          engine::Format("[TouchRecorderInput] Recording is full ({0} samples); later touches are not stored.", MaxSamples));
      _capReported = true;
    }
    return;
  }
  _currentRecording->Touches.push_back(sample);
}

void TouchRecorderInput::RecordFrame() {
  const float t = detail::Now() - _recordStartTime;
  for (const engine::Touch& touch : engine::Input::Touches()) Append({touch.fingerId, touch.position, t, touch.phase});
  // With the engine's mouse emulation a finger also presses button 0; that press is the
  // touch stored above, so the mouse is stored only while it is a real mouse.
  if (engine::Input::SimulateMouseWithTouches() && engine::Input::TouchCount() > 0) return;
  const bool down = engine::Input::MouseDown(0);
  const bool up = engine::Input::MouseUp(0);
  if (down || up || engine::Input::MouseHeld(0)) {
    const engine::Vector3 m = engine::Input::MousePosition();
    const engine::TouchPhase phase = down ? engine::TouchPhase::Began : up ? engine::TouchPhase::Ended : engine::TouchPhase::Moved;
    Append({0, engine::Vector2(m.x, m.y), t, phase});
  }
}

void TouchRecorderInput::StartPlayback(const std::shared_ptr<TouchRecording>& recording) {
  if (!recording || recording->Touches.empty()) return;
  _currentRecording = recording;
  _isPlaying = true;
  _playbackStartTime = detail::Now();
  _playbackIndex = 0;
  detail::RaiseGuarded(_onPlaybackStarted, kTag, "OnPlaybackStarted");
}

void TouchRecorderInput::PlaybackStep() {
  if (!_currentRecording) return;
  const float elapsed = (detail::Now() - _playbackStartTime) * _playbackSpeed;
  const auto& samples = _currentRecording->Touches;
  while (_playbackIndex < static_cast<int>(samples.size()) && elapsed >= samples[static_cast<std::size_t>(_playbackIndex)].Time) {
    // A copy: a handler may stop, restart or replace the recording.
    const TouchRecordData sample = samples[static_cast<std::size_t>(_playbackIndex)];
    ++_playbackIndex;
    detail::RaiseGuarded(_onTouchPlayback, kTag, "OnTouchPlayback", sample);
    if (!_isPlaying || !_currentRecording) return;
  }
  if (_playbackIndex < static_cast<int>(_currentRecording->Touches.size())) return;
  if (_loopPlayback) {
    _playbackIndex = 0;
    _playbackStartTime = detail::Now();
    return;
  }
  _isPlaying = false;
  detail::RaiseGuarded(_onPlaybackCompleted, kTag, "OnPlaybackCompleted");
}

void TouchRecorderInput::StopPlayback() {
  _isPlaying = false;
  detail::RaiseGuarded(_onPlaybackCompleted, kTag, "OnPlaybackCompleted");
}

bool TouchRecorderInput::SaveRecording(std::string_view filename) {
  if (!_currentRecording) return false;
  const engine::DataFolder folder = Folder(_recordingFolder);
  std::filesystem::path resolved;
  if (!folder.TryResolve(filename, resolved)) return false;  // refused and logged by the folder
  if (!folder.WriteTextAtomic(filename, engine::ToJsonText(*_currentRecording, true))) {
    InputManagerSystemLog::Error(engine::Format("[TouchRecorderInput] Could not save the recording to \"{0}\".", filename));
    return false;
  }
  return true;
}

std::shared_ptr<TouchRecording> TouchRecorderInput::LoadRecording(std::string_view filename) const {
  const engine::DataFolder folder = Folder(_recordingFolder);
  std::filesystem::path resolved;
  if (!folder.TryResolve(filename, resolved)) return nullptr;
  if (!folder.IsFile(filename)) return nullptr;
  const std::optional<std::string> text = folder.ReadText(filename);
  if (!text) return nullptr;
  const auto refuse = [&](std::string_view why) {
    InputManagerSystemLog::Warning(engine::Format("[TouchRecorderInput] Refused the recording \"{0}\": {1}", filename, why));
    return nullptr;
  };
  engine::Json json;
  std::string error;
  if (!engine::JsonReader::TryParse(*text, json, error, engine::JsonLimits{.maxDepth = 16, .maxBytes = MaxFileBytes})) {
    return refuse(error);
  }
  if (!json.is_object()) return refuse("the text is not a JSON object");
  if (const auto it = json.find("Touches"); it != json.end() && it->is_array() && it->size() > MaxSamples) {
    return refuse(engine::Format("more than {0} samples", MaxSamples));
  }
  auto recording = std::make_shared<TouchRecording>();
  if (!engine::FromJson(json, *recording)) return refuse("a field has the wrong kind of value");
  for (const TouchRecordData& sample : recording->Touches) {
    if (!ValidPhase(sample.Phase)) return refuse("a sample has an unknown touch phase");
  }
  return recording;
}

}  // namespace CoreModules::InputManagerSystem
