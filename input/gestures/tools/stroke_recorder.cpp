// Opens a window and records what the mouse draws in it (as finger 0) with the touch
// recorder; after the given number of strokes (releases of the primary button) it names the
// recording, saves it under the folder and quits. Driven by record_strokes.py under a virtual
// display; also usable by hand.
//
//   stroke_recorder --folder DIR --file NAME.json --name "Circle 800x600 note" --size 800x600 --strokes 1

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRunner.h"
#include "input/gestures/TouchRecorderInput.h"

namespace {

using CoreModules::InputManagerSystem::TouchRecorderInput;

struct Options {
  std::string folder, file, name;
  int width = 800, height = 600, strokes = 1;
  float timeout = 60.0f;  // seconds without finishing: nothing is saved
};

// Counts releases; once the last stroke is done (and a few frames later, so its end is
// stored) it saves the recording and quits.
class RecordingControl : public engine::Component {
 public:
  TouchRecorderInput* recorder = nullptr;
  Options options;
  int result = 2;

 protected:
  void OnUpdate() override {
    if (engine::Time::UnscaledNow() > options.timeout) {
      std::cerr << "stroke_recorder: timed out before " << options.strokes << " strokes\n";
      engine::Runtime::Current().Quit();
      return;
    }
    if (engine::Input::MouseUp(0)) ++released_;
    if (released_ < options.strokes) return;
    if (++framesAfter_ < 3) return;
    recorder->StopRecording();
    if (recorder->CurrentRecording()) recorder->CurrentRecording()->Name = options.name;
    result = recorder->SaveRecording(options.file) ? 0 : 1;
    std::cout << (result == 0 ? "saved " : "could not save ") << options.file << "\n";
    engine::Runtime::Current().Quit();
  }

 private:
  int released_ = 0;
  int framesAfter_ = 0;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const std::string value = argv[i + 1];
    if (key == "--folder") {
      o.folder = value;
    } else if (key == "--file") {
      o.file = value;
    } else if (key == "--name") {
      o.name = value;
    } else if (key == "--strokes") {
      o.strokes = std::atoi(value.c_str());
    } else if (key == "--timeout") {
      o.timeout = static_cast<float>(std::atof(value.c_str()));
    } else if (key == "--size") {
      if (std::sscanf(value.c_str(), "%dx%d", &o.width, &o.height) != 2) return false;
    } else {
      return false;
    }
  }
  return !o.folder.empty() && !o.file.empty() && o.strokes > 0 && o.width > 0 && o.height > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::cerr << "usage: stroke_recorder --folder DIR --file NAME.json [--name TEXT] [--size WxH] [--strokes N] [--timeout S]\n";
    return 2;
  }
  engine::Runtime::Options ro;
  ro.headless = false;  // the real clock: the strokes keep the pace they were drawn at
  engine::Runtime runtime(std::move(ro));
  engine::WindowSettings ws;
  ws.title = "stroke_recorder";
  ws.width = options.width;
  ws.height = options.height;
  ws.resizable = false;
  auto window = engine::Window::Open(ws);
  if (!window) {
    std::cerr << "stroke_recorder: no display to open a window on\n";
    return 2;
  }
  engine::Time::SetTargetFrameRate(60);
  engine::WindowRunOptions run;
  run.gui = false;
  engine::WindowRunner runner(runtime, *window, run);

  engine::Object& o = engine::Object::Create("Recorder");
  TouchRecorderInput& recorder = o.AddComponent<TouchRecorderInput>();
  recorder._recordingFolder = options.folder;
  recorder._autoStartRecording = true;
  RecordingControl& control = o.AddComponent<RecordingControl>();
  control.recorder = &recorder;
  control.options = options;
  std::cout << "ready " << window->DrawableWidth() << "x" << window->DrawableHeight() << std::endl;
  runner.Run();
  return control.result;
}
