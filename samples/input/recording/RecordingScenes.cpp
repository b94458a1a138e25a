/*
 * Builds the touch scripts for the recording scenes and turns a script into a recording. The
 * button points and the star and swipe scripts depend only on their arguments. RecordScript
 * instead starts a harness run with a single recorder in it, brackets the whole script between
 * start and stop, and hands back what the recorder holds.
 */
#include "samples/input/recording/RecordingScenes.h"

#include <cmath>
#include <numbers>

#include "engine/core/Runtime.h"
#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleRun.h"

namespace CoreModules::InputManagerSystem::Examples::Recording {

// The macro buttons are 200 x 40 GUI rectangles at x 10 and y 10, 60 and 110 from the top.
engine::Vector2 RecordButton(int height) { return {110.0f, static_cast<float>(height) - 30.0f}; }
engine::Vector2 SaveButton(int height) { return {110.0f, static_cast<float>(height) - 80.0f}; }
// The rectangle's top is 110 and half its height is 20, so the centre lies 130 below the top edge:
// y 590 on a 720 high screen.
engine::Vector2 PlayButton(int height) { return {110.0f, static_cast<float>(height) - 130.0f}; }

Samples::SampleScript DrawStar(engine::Vector2 centre, float radius) {
  // The outer points in the order a star is drawn in one stroke (every second point).
  auto point = [&](int k) {
    // Point 0 is at 90 degrees, the top, and each step adds 144 degrees. Point 5 is therefore two
    // full turns on, back at point 0, which closes the star.
    const float a = std::numbers::pi_v<float> / 2.0f + static_cast<float>(k) * 4.0f * std::numbers::pi_v<float> / 5.0f;
    return engine::Vector2(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
  };
  constexpr int kFramesPerEdge = 8;
  Samples::SampleScript s;
  s.Down(0, point(0));
  for (int edge = 0; edge < 5; ++edge)
    for (int f = 1; f <= kFramesPerEdge; ++f) {
      // Starting at 1 avoids repeating the edge's first point. At f = 8, t is 1 and the move lands
      // on the corner.
      const float t = static_cast<float>(f) / kFramesPerEdge;
      s.Move(0, point(edge) + (point(edge + 1) - point(edge)) * t);
    }
  s.Up(0, point(5));
  return s;
}

Samples::SampleScript TutorialSwipe() {
  return Samples::SampleScript()
      .Down(0, {400, 360})
      .Wait(0.3f)
      .MoveAlong(0, {400, 360}, {880, 360}, 0.6f)
      .Up(0, {880, 360})
      .WaitFrames(2);
}

std::shared_ptr<TouchRecording> RecordScript(const Samples::SampleScript& script, const std::string& saveFolder,
                                             std::string_view fileName) {
  Samples::SampleEntry entry = Samples::SampleEntry::Of("recording", "ScriptRecorder", "Records a script", [](Samples::SampleContext& ctx) {
    ctx.WorldObject("Recorder").AddComponent<TouchRecorderInput>();
  });
  Samples::SampleRun run(entry);
  TouchRecorderInput* recorder = run.Runtime().FindFirst<TouchRecorderInput>();
  recorder->_recordingFolder = saveFolder;
  recorder->StartRecording();
  run.Play(script);
  recorder->StopRecording();
  // With an empty folder nothing is written and fileName goes unused.
  if (!saveFolder.empty() && !recorder->SaveRecording(fileName)) return nullptr;
  return recorder->CurrentRecording();
}

}  // namespace CoreModules::InputManagerSystem::Examples::Recording
