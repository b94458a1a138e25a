/*
 * Turns three GUI buttons into calls on one touch recorder and reports how each went. Every action
 * looks the recorder up through its handle first and gives up with a status text if it is gone.
 * Recording lives in the recorder until it is stopped and saved, and playback reads the file, not
 * that recording, so a macro must have been saved before it can be played. Report is the single
 * exit of all three actions.
 */
#include "samples/input/recording/GestureMacroSystem.h"

#include <exception>
#include <memory>

#include "engine/format/Format.h"
#include "engine/gui/Gui.h"
#include "samples/input/recording/RecordingSupport.h"

namespace CoreModules::InputManagerSystem::Examples::Recording {

namespace {
constexpr std::string_view kTag = "GestureMacroSystem";
}

std::filesystem::path GestureMacroSystem::FilePath() const { return RecordingPath(_recorder, _macroFileName); }

void GestureMacroSystem::OnStart() {
  FindRecorder(_recorder);
  if (!_recorder.Get()) LogError(kTag, "No TouchRecorderInput in the scene; the macro buttons do nothing.");
}

void GestureMacroSystem::OnGui() {
  if (engine::Gui::Button(engine::Rect(10, 10, 200, 40), "Record Macro (Start)")) StartRecordingMacro();
  if (engine::Gui::Button(engine::Rect(10, 60, 200, 40), "Save Macro (Stop)")) StopAndSaveMacro();
  if (engine::Gui::Button(engine::Rect(10, 110, 200, 40), "Play Macro")) LoadAndPlayMacro();
}

void GestureMacroSystem::Report(std::string status) {
  _status = std::move(status);
  SetText(_statusText, _status);
}

void GestureMacroSystem::StartRecordingMacro() {
  TouchRecorderInput* r = _recorder.Get();
  if (!r) return Report("No recorder in the scene.");
  r->StartRecording();
  Report("Recording the macro...");
}

void GestureMacroSystem::StopAndSaveMacro() {
  TouchRecorderInput* r = _recorder.Get();
  if (!r) return Report("No recorder in the scene.");
  // Stopping comes first, so that the recording fetched next is the finished one.
  r->StopRecording();
  const std::shared_ptr<TouchRecording> recording = r->CurrentRecording();
  if (!recording) return Report("Nothing recorded to save.");
  bool saved = false;
  // A save can fail by throwing or by returning false. The exception is logged here with its
  // cause, and as `saved` is still false both cases go on to the same failure branch.
  try {
    saved = r->SaveRecording(_macroFileName);
  } catch (const std::exception& e) {
    LogWarning(kTag, engine::Format("Saving \"{0}\" failed: {1}", _macroFileName, e.what()));
  }
  if (!saved) {
    LogWarning(kTag, engine::Format("Could not save the macro to \"{0}\"; the file was not changed.", _macroFileName));
    return Report("Could not save the macro.");
  }
  Report(engine::Format("Saved {0} touches to {1}.", recording->Touches.size(), _macroFileName));
}

void GestureMacroSystem::LoadAndPlayMacro() {
  TouchRecorderInput* r = _recorder.Get();
  if (!r) return Report("No recorder in the scene.");
  // Checked before loading, so that a macro never saved gets its own message and is not reported
  // as a broken file.
  if (!RecordingFolder(*r).IsFile(_macroFileName)) {
    LogWarning(kTag, engine::Format("No macro file \"{0}\" to play.", _macroFileName));
    return Report("No saved macro to play.");
  }
  const std::shared_ptr<TouchRecording> recording = LoadForPlayback(*r, _macroFileName, kTag, "macro");
  if (!recording) return Report("Could not load the macro file (see the log).");
  if (recording->Touches.empty()) return Report("The saved macro holds no touches.");
  r->StartPlayback(recording);
  Report(engine::Format("Playing the macro ({0} touches).", recording->Touches.size()));
}

}  // namespace CoreModules::InputManagerSystem::Examples::Recording
