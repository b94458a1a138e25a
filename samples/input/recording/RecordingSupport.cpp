/*
 * Holds the lookup, path, loading and logging helpers of the recording samples. Saving a path and
 * reading it back agree because both go through RecordingFolder, which turns the recorder's own
 * folder setting into a DataFolder. Problems in loading end as tagged warnings and a null result,
 * so callers test one pointer and need no try block.
 */
#include "samples/input/recording/RecordingSupport.h"

#include <exception>
#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/files/PersistentData.h"
#include "engine/format/Format.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::Examples::Recording {

namespace {
std::string Tagged(std::string_view tag, std::string_view message) {
  std::string line = "[";
  line.append(tag).append("] ").append(message);
  return line;
}
}  // namespace

void FindRecorder(engine::Handle<TouchRecorderInput>& recorder) {
  // A handle that already resolves wins over the scene search. When the search finds nothing the
  // handle stays as it was, so callers must still test it.
  if (recorder.Get()) return;
  if (auto* r = engine::Runtime::Current().FindFirst<TouchRecorderInput>()) recorder = engine::HandleOf(*r);
}

engine::DataFolder RecordingFolder(const TouchRecorderInput& recorder) {
  // An empty folder setting means the persistent data root. The setting is read at each call, so a
  // change takes effect at the next one.
  return engine::DataFolder(recorder._recordingFolder.empty() ? engine::PersistentData::Root()
                                                              : std::filesystem::path(recorder._recordingFolder));
}

std::filesystem::path RecordingPath(const engine::Handle<TouchRecorderInput>& recorder, std::string_view name) {
  const TouchRecorderInput* r = recorder.Get();
  return (r ? RecordingFolder(*r).Path() : engine::PersistentData::Root()) / name;
}

std::shared_ptr<TouchRecording> LoadForPlayback(const TouchRecorderInput& recorder, std::string_view file,
                                                std::string_view tag, std::string_view what) {
  // Stays null when LoadRecording throws, so a throw and a null answer both reach the warning
  // below. A throw thus logs two lines: the reason first, then that nothing plays.
  std::shared_ptr<TouchRecording> recording;
  try {
    recording = recorder.LoadRecording(file);
  } catch (const std::exception& e) {
    LogWarning(tag, engine::Format("Loading \"{0}\" failed: {1}", file, e.what()));
  }
  if (!recording) LogWarning(tag, engine::Format("Could not load the {0} \"{1}\"; nothing plays.", what, file));
  return recording;
}

void SetText(const engine::Handle<engine::UiText>& text, const std::string& value) {
  if (engine::UiText* t = text.Get()) t->text = value;
}

void LogError(std::string_view tag, std::string_view message) { InputManagerSystemLog::Error(Tagged(tag, message)); }
void LogWarning(std::string_view tag, std::string_view message) { InputManagerSystemLog::Warning(Tagged(tag, message)); }
void LogInfo(std::string_view tag, std::string_view message) { InputManagerSystemLog::Info(Tagged(tag, message)); }

}  // namespace CoreModules::InputManagerSystem::Examples::Recording
