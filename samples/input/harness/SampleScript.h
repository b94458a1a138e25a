#pragma once
// A scripted input sequence for a sample: frames of input events applied through the
// engine's scripted input source, so the UI event system, the input manager and the
// polling components all see the same fingers. Built fluently in C++ or read from JSON (a
// touch recording file, optionally with further steps). Frame i of the script is queued
// before frame i of the run is stepped; one frame is 1/60 s.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/math/Vector.h"

namespace Samples {

using engine::Vector2;

struct ScriptAction {
  enum class Kind { TouchBegin, TouchMove, TouchEnd, TouchCancel, MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp, Call };
  Kind kind = Kind::TouchBegin;
  int id = 0;  // finger, mouse button or key code
  Vector2 position;
  bool hasPosition = false;
  engine::TouchDetails details;
  bool hasDetails = false;
  float amount = 0.0f;  // wheel notches
  std::string name;     // the operation of a Call
};

class SampleScript {
 public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;
  // Whole frames covering `seconds` (rounded to the nearest frame, never negative).
  static int FramesFor(float seconds);

  // Single events; each takes one frame.
  SampleScript& Down(int finger, Vector2 at, float pressure = 1.0f);
  SampleScript& Move(int finger, Vector2 to);
  SampleScript& Move(int finger, Vector2 to, float pressure);
  SampleScript& Up(int finger);
  SampleScript& Up(int finger, Vector2 at);
  SampleScript& Cancel(int finger);

  // Gestures of one finger (finger 0 unless given).
  SampleScript& Tap(Vector2 at, int finger = 0);                  // down, up: 2 frames
  SampleScript& Hold(Vector2 at, float seconds, int finger = 0);  // down, wait, up
  // Down at `from`, moves every frame along the line for `seconds`, then up at `to`
  // unless `release` is false (the finger then stays down at `to`).
  SampleScript& Drag(Vector2 from, Vector2 to, float seconds, int finger = 0, bool release = true);
  // A quick drag released at speed (the last move and the lift are one frame apart).
  SampleScript& Flick(Vector2 from, Vector2 to, float seconds = 0.1f, int finger = 0);
  SampleScript& Swipe(Vector2 from, Vector2 to, float seconds = 0.25f, int finger = 0);
  // Moves a finger that is down along a line, one move per frame (no down, no up).
  SampleScript& MoveAlong(int finger, Vector2 from, Vector2 to, float seconds);

  // Two fingers (0 and 1) about `centre`, on the line at `angleDegrees`.
  SampleScript& Pinch(Vector2 centre, float fromDistance, float toDistance, float seconds, float angleDegrees = 0.0f);
  // Two fingers on a circle of `radius`, opposite each other, turning from one angle to another.
  SampleScript& Twist(Vector2 centre, float radius, float fromDegrees, float toDegrees, float seconds);
  // Down at `from` pressure, ramps to `to` each frame for `seconds`, then up.
  SampleScript& PressureRamp(Vector2 at, float from, float to, float seconds, int finger = 0);

  // Mouse and keys.
  SampleScript& MouseMove(Vector2 to);
  SampleScript& MouseDown(int button = 0);
  SampleScript& MouseUp(int button = 0);
  SampleScript& MouseClick(Vector2 at, int button = 0);  // move, down, up
  SampleScript& Wheel(float notches);
  SampleScript& KeyDown(engine::Key key);
  SampleScript& KeyUp(engine::Key key);
  SampleScript& Key(engine::Key key);  // pressed one frame, released the next
  SampleScript& Keys(std::initializer_list<engine::Key> keys);  // all in the same frame

  SampleScript& Wait(float seconds);
  SampleScript& WaitFrames(int frames);
  // Runs a sample operation registered on the context (SampleContext::AddOperation).
  SampleScript& Call(std::string operation);
  SampleScript& Then(const SampleScript& other);

  int FrameCount() const { return static_cast<int>(frames_.size()); }
  bool Empty() const { return frames_.empty(); }
  const std::vector<std::vector<ScriptAction>>& Frames() const { return frames_; }
  // Queues frame `index` into the input script; calls are left to the caller. The script's
  // points are pixels of the design size; `scale` (the canvas's factor) puts them on the screen.
  void Queue(int index, engine::InputScript& input, float scale = 1.0f) const;

  // The JSON form: a touch recording file ("Name", "Touches", "Duration"), optionally with
  // "Steps" (run after the recording's frames). None, with `error` set, for bad text.
  static std::optional<SampleScript> FromJson(std::string_view text, std::string& error);
  static std::optional<SampleScript> Load(const std::filesystem::path& file, std::string& error);

 private:
  std::vector<ScriptAction>& At(int frame);
  // Fingers 0 and 1 down at at(0), moved each frame to at(t), then lifted.
  SampleScript& TwoFingers(const std::function<std::pair<Vector2, Vector2>(float)>& at, float seconds);
  void Add(ScriptAction action) { At(cursor_).push_back(std::move(action)); }
  void Advance(int frames = 1) { cursor_ += frames; At(cursor_ - 1); }

  std::vector<std::vector<ScriptAction>> frames_;
  int cursor_ = 0;
};

}  // namespace Samples
