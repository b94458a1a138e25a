// The touch recorder's file (TouchRecorderInput::LoadRecording): any file ends as a
// recording with known touch phases or none, never a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "input/gestures/TouchRecorderInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using CoreModules::InputManagerSystem::TouchRecorderInput;
  static TouchRecorderInput& recorder = [] () -> TouchRecorderInput& {
    static TouchRecorderInput r;
    r._recordingFolder = fuzzsupport::ScratchFolder().string();
    return r;
  }();
  {
    std::ofstream(fuzzsupport::ScratchFolder() / "input.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  }
  const auto loaded = recorder.LoadRecording("input.json");
  if (!loaded) return 0;
  for (const auto& sample : loaded->Touches) {
    const int phase = static_cast<int>(sample.Phase);
    if (phase < 0 || phase > 4) std::abort();
  }
  return 0;
}
