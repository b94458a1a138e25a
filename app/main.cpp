// The game's executable. Until the game's scenes exist it runs the engine's smallest
// scene headless for a few seconds of game time and says so.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

class FrameCounter : public engine::Component {
 public:
  int frames = 0;

 protected:
  void OnUpdate() override { ++frames; }
};

int ParseFrames(int argc, char** argv) {
  int frames = 180;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--frames") {
      char* end = nullptr;
      const long v = std::strtol(argv[i + 1], &end, 10);
      if (end && *end == '\0' && v > 0 && v < 1'000'000) frames = static_cast<int>(v);
    }
  }
  return frames;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = ParseFrames(argc, argv);
  engine::Runtime runtime;
  FrameCounter* counter = nullptr;
  runtime.RegisterScene("Boot", [&] { counter = &engine::Object::Create("Boot").AddComponent<FrameCounter>(); });
  runtime.LoadScene("Boot");
  runtime.StepFrames(frames);
  std::printf("Quorvel: no game scenes yet; ran the engine's smallest scene headless: %d frames, %.2f s of game time.\n",
              counter ? counter->frames : 0, static_cast<double>(engine::Time::Now()));
  runtime.Quit();
  return 0;
}
