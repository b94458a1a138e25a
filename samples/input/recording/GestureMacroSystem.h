#pragma once
// Records a gesture macro on the touch recorder, saves it to a file of the persistent data
// folder and plays it back from that file, through three immediate-mode buttons. Load and
// save failures end in a log line and the status text, never in the GUI pass.

#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiText.h"
#include "input/gestures/TouchRecorderInput.h"

namespace CoreModules::InputManagerSystem::Examples::Recording {

class GestureMacroSystem : public engine::Component {
 public:
  engine::Handle<TouchRecorderInput> _recorder;  // the first recorder of the scene when unset
  std::string _macroFileName = "star_gesture.json";
  engine::Handle<engine::UiText> _statusText;  // optional: where the outcome of each action shows

  // The macro file in the recorder's folder (the persistent data folder unless the recorder
  // names another).
  std::filesystem::path FilePath() const;

  void StartRecordingMacro();
  void StopAndSaveMacro();
  void LoadAndPlayMacro();

  // The last outcome shown ("" before the first action).
  const std::string& Status() const { return _status; }

 protected:
  void OnStart() override;
  void OnGui() override;

 private:
  void Report(std::string status);
  std::string _status;
};

}  // namespace CoreModules::InputManagerSystem::Examples::Recording
