// Sample scripts and touch recordings (SampleScript::FromJson): any text ends as a script of
// at most half an hour or an error, never a crash; a script that reads can be queued.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "fuzz/FuzzSupport.h"
#include "samples/input/harness/SampleScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const bool quiet = (fuzzsupport::ScratchFolder(), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  std::string error;
  const auto script = Samples::SampleScript::FromJson(text, error);
  if (!script) {
    if (error.empty()) std::abort();
    return 0;
  }
  // The reader's cap (half an hour of frames), with room for the last step that passed it.
  if (script->FrameCount() > 60 * 60 * 30 + 1) std::abort();
  // Queue a few frames into a scratch script: every action must be one the engine accepts.
  engine::InputScript input;
  for (int i = 0; i < script->FrameCount() && i < 64; ++i) script->Queue(i, input);
  return 0;
}
