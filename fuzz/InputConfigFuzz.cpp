// The input configuration (InputManagerConfig::FromJson): any text ends as a record that
// passes its own validation (read, sanitised or the default), never a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "input/core/InputManagerConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using CoreModules::InputManagerSystem::InputManagerConfig;
  static const bool quiet = (fuzzsupport::ScratchFolder(), true);
  (void)quiet;
  const auto config = InputManagerConfig::FromJson(std::string_view(reinterpret_cast<const char*>(bytes), size));
  if (!config) std::abort();
  std::string message;
  if (!config->Validate(message)) std::abort();
  // What it writes reads back as the same record.
  if (!(*InputManagerConfig::FromJson(config->ToJson()) == *config)) std::abort();
  return 0;
}
