// Records the tutorial's swipe with the touch recorder in a headless run and saves it as
// <folder>/tutorial_swipe_right.json, the recording the tutorial sample ships.
#include <cstdio>
#include <filesystem>

#include "samples/input/recording/RecordingScenes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_tutorial_recording <folder>\n");
    return 2;
  }
  namespace R = CoreModules::InputManagerSystem::Examples::Recording;
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  const auto recording = R::RecordScript(R::TutorialSwipe(), folder.string(), "tutorial_swipe_right.json");
  if (!recording) {
    std::fprintf(stderr, "could not save the recording in %s\n", folder.string().c_str());
    return 1;
  }
  std::printf("%zu samples, %.3f s -> %s\n", recording->Touches.size(), recording->Duration,
              (folder / "tutorial_swipe_right.json").string().c_str());
  return 0;
}
