#pragma once
// What the fuzz targets share: a scratch folder of their own (in memory where possible),
// removed at exit, and a quiet log.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/log/Log.h"

namespace fuzzsupport {

inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    engine::Log::SetEchoToStderr(false);
    // Memory-backed when the machine has it: each run rewrites a file, and a disk would
    // spend most of the time flushing.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "qv-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    static std::string made;
    made = pattern;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made, ec);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace fuzzsupport
