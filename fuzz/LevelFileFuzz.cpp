// The level file reader: any bytes end as a level or a LevelParseError, never a crash;
// a level that parses can be validated.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "gameplay/levels/LevelJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const bool quiet = (engine::Log::SetEchoToStderr(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  try {
    const auto level = Quorvel::Level::LevelJson::Parse(text);
    if (level) {
      std::string error;
      level->Validate(error);
    }
  } catch (const Quorvel::Level::LevelParseError&) {
    // the level's load failure
  }
  return 0;
}
