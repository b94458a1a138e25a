#pragma once
// A headless scene holding every drawn-gesture recogniser behind one input manager (the
// multi-stroke recogniser fed each finished stroke by a small host, with a cross and a plus
// registered) and a chord detector in the bounding-box mode, and the replay of strokes or a
// touch recording through it, one engine frame per sample frame. Used by the recogniser tests
// and by the strokecheck tool. Needs a running engine runtime (headless).

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "input/gestures/ChordDetectorInput.h"
#include "input/gestures/CircleGestureInput.h"
#include "input/gestures/LineGestureInput.h"
#include "input/gestures/MultiStrokeGestureRecognizer.h"
#include "input/gestures/ShapeRecognizerInput.h"
#include "input/gestures/TouchRecorderInput.h"

namespace CoreModules::InputManagerSystem::test {

// What the recognisers reported for one gesture.
struct StrokeVerdict {
  std::vector<std::string> events;  // "Shape Square", "Circle", "Line", "Multi X", "Chord Triangle", in order
  std::string predicted = "None";   // the multi-stroke pattern, else the shape, else line, else circle
  int strokes = 0;
};

class StrokeScene {
 public:
  StrokeScene();
  ~StrokeScene();

  // Each stroke is one touch: down at its first point, a move per later point (one frame
  // each), up after its last point; `gapFrames` frames pass between strokes.
  StrokeVerdict Draw(const std::vector<std::vector<engine::Vector2>>& strokes, int gapFrames = 10);
  // The recording's samples at their recorded times (frames of 1/60 s); finger 0 only.
  StrokeVerdict Replay(const TouchRecording& recording);
  // A chord recorded one finger at a time (each stroke of finger 0 is one finger): the
  // fingers land one frame apart in their recorded order and each then follows its own
  // samples at their recorded pace. Only the chord detector's reports make the verdict
  // ("None" when it names no chord).
  StrokeVerdict ReplayChord(const TouchRecording& recording);

  ShapeRecognizerInput& Shapes() { return *shapes_; }
  CircleGestureInput& Circle() { return *circle_; }
  LineGestureInput& Line() { return *line_; }
  MultiStrokeGestureRecognizer& MultiStroke() { return *multi_; }
  ChordDetectorInput& Chords() { return *chords_; }

  // "circle 800x600 ..." -> the label and the screen size, from a recording's name.
  static bool ParseName(const std::string& name, std::string& label, int& width, int& height);

 private:
  void Begin();
  StrokeVerdict Finish();

  struct Host;
  std::unique_ptr<Host> host_;
  ShapeRecognizerInput* shapes_ = nullptr;
  CircleGestureInput* circle_ = nullptr;
  LineGestureInput* line_ = nullptr;
  MultiStrokeGestureRecognizer* multi_ = nullptr;
  ChordDetectorInput* chords_ = nullptr;
  std::vector<std::string> chordEvents_;
  StrokeVerdict verdict_;
};

}  // namespace CoreModules::InputManagerSystem::test
