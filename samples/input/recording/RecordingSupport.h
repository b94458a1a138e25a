#pragma once
// What the recording samples share: the recorder lookup, the recorder's file folder, texts set
// only when the element is there, and the library's log lines with the sample's tag.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/files/DataFolder.h"
#include "engine/ui/UiText.h"
#include "input/gestures/TouchRecorderInput.h"

namespace CoreModules::InputManagerSystem::Examples::Recording {

// Leaves a set recorder alone; otherwise takes the first recorder of the scene (if any).
void FindRecorder(engine::Handle<TouchRecorderInput>& recorder);
// The folder the recorder saves to and loads from.
engine::DataFolder RecordingFolder(const TouchRecorderInput& recorder);
// `name` in that folder (in the persistent data folder without a recorder).
std::filesystem::path RecordingPath(const engine::Handle<TouchRecorderInput>& recorder, std::string_view name);
// Reads `file` through the recorder for a playback. Null when it cannot be read, with the
// sample's line ("[<tag>] Could not load the <what> "<file>"; nothing plays.") beside the
// recorder's reason; an exception from below ends here too.
std::shared_ptr<TouchRecording> LoadForPlayback(const TouchRecorderInput& recorder, std::string_view file,
                                                std::string_view tag, std::string_view what);
void SetText(const engine::Handle<engine::UiText>& text, const std::string& value);
// "[<tag>] <message>" through the library's log.
void LogError(std::string_view tag, std::string_view message);
void LogWarning(std::string_view tag, std::string_view message);
void LogInfo(std::string_view tag, std::string_view message);

}  // namespace CoreModules::InputManagerSystem::Examples::Recording
