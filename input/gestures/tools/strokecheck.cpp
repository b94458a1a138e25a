// strokecheck FILE: replays a touch recording through every drawn-gesture recogniser and
// prints, per stroke, the normalised path the templates were compared with and every score,
// then what was recognised. For looking into a stroke that was not taken as expected.

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "input/gestures/TouchRecorderInput.h"
#include "input/gestures/tests/StrokeReplay.h"

using namespace CoreModules::InputManagerSystem;

int main(int argc, char** argv) {
  // The exit code is 2 for a wrong argument count, 1 when the file cannot be loaded and 0 after a
  // replay, whatever was recognised. A script that wants the verdict has to read the last printed
  // line.
  if (argc != 2) {
    std::cerr << "usage: strokecheck FILE\n";
    return 2;
  }
  // Made absolute first so that a bare file name also has a parent path: "a.json" alone would give
  // an empty folder below.
  const std::filesystem::path file = std::filesystem::absolute(argv[1]);
  engine::Runtime runtime;
  engine::Object& o = engine::Object::Create("Loader");
  TouchRecorderInput& loader = o.AddComponent<TouchRecorderInput>();
  loader._recordingFolder = file.parent_path().string();
  const auto recording = loader.LoadRecording(file.filename().string());
  if (!recording) {
    std::cerr << "strokecheck: cannot read " << file << "\n";
    return 1;
  }
  std::string label;
  // 1000x1000 is the starting size. ParseName gets the label and both numbers by reference, so a
  // size it finds in the recording's name can replace them.
  int w = 1000, h = 1000;
  const bool named = test::StrokeScene::ParseName(recording->Name, label, w, h);
  // Set before the scene is built and replayed, so code that asks for the screen size meanwhile
  // sees this one.
  engine::Screen::SetSize(w, h);
  std::printf("%s: \"%s\", %zu samples, screen %dx%d\n", file.filename().c_str(), recording->Name.c_str(), recording->Touches.size(), w, h);

  test::StrokeScene scene;
  int stroke = 0;
  // The handlers must be attached before the replay further down, because they print while it
  // runs. They capture scene and stroke by reference, and both live until main returns. Strokes
  // are numbered from 0.
  scene.Shapes().OnDrawEnd() += [&] {
    ShapeRecognizerInput& s = scene.Shapes();
    const auto& sc = s.LastScores();
    std::printf("stroke %d: %d raw points\n  compared path (unit box):", stroke++, s.PathPointCount());
    const auto& path = s.ComparedStroke();
    // Eight points to a row: indices 0, 8, 16 and so on start a new line.
    for (std::size_t i = 0; i < path.size(); ++i) std::printf("%s(%.3f %.3f)", i % 8 == 0 ? "\n    " : " ", path[i].x, path[i].y);
    std::printf("\n  template scores: circle %.3f  square %.3f  rectangle %.3f  triangle %.3f\n", sc.Circle, sc.Square, sc.Rectangle,
                sc.Triangle);
    // Each measurement is printed beside the limit it is held against. The limits are read from
    // the recogniser rather than retyped here, so the report follows a change to them.
    std::printf("  closing gap %.3f of its length (closed under %.2f), radial spread %.3f (circle under %.2f), box aspect %.2f (square under %.2f)\n",
                sc.ClosingGap, s._maxClosingGap, sc.Spread, ShapeRecognizerInput::MaxCircleSpread, sc.Aspect, ShapeRecognizerInput::SquareAspectLimit);
    std::printf("  turns round its centre %.2f (closed under %.2f), drawn outline straight %.2f (circle under %.2f); refused: %s\n", sc.Turns,
                ShapeRecognizerInput::MaxClosedTurns, sc.Straight, ShapeRecognizerInput::MaxCircleStraightShare,
                ShapeRecognizerInput::RefusalName(sc.Refused));
    std::printf("  direction turns %.2f times its turn with sign (closed shape at most %.2f), encloses %.3f of its hull (at least %.2f)\n",
                sc.TurnRatio, ShapeRecognizerInput::MaxTurnRatio, sc.Solidity, ShapeRecognizerInput::MinSolidity);
    std::printf("  what ran on past the start strays %.3f of its size from its beginning (cut there at most %.2f)\n", sc.TailStray,
                ShapeRecognizerInput::MaxTailStray);
  };
  // The circle recogniser finishes after the template one.
  scene.Circle().OnDrawEnd() += [&] {
    std::printf("  circle test: swept %.0f degrees, radius spread %.3f, straight %.2f (under %.2f), %s\n", scene.Circle().CoverageAngle(),
                scene.Circle().RadiusSpread(), scene.Circle().StraightShare(), CircleGestureInput::MaxStraightShare,
                scene.Circle().WasClockwise() ? "clockwise" : "anticlockwise");
  };
  // A chord's strokes are its fingers, one after another.
  const bool chord = named && label.rfind("Chord-", 0) == 0;
  // The prefix is six characters long, so "Chord-ABC" becomes "ABC" and can be compared with the
  // recognised name.
  if (chord) label = label.substr(6);
  const test::StrokeVerdict v = chord ? scene.ReplayChord(*recording) : scene.Replay(*recording);
  if (chord) {
    std::printf("chord positions (bounding box):");
    for (const auto& p : scene.Chords().NormalizedPositions()) std::printf(" (%.2f %.2f)", p.x, p.y);
    std::printf("\n");
  }
  std::printf("events:");
  for (const auto& e : v.events) std::printf(" [%s]", e.c_str());
  // Without a parsed name there is no expected label to set against the result, so a question mark
  // stands in for it.
  std::printf("\nrecognised: %s (drawn as: %s)\n", v.predicted.c_str(), named ? label.c_str() : "?");
  return 0;
}
