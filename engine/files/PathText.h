#pragma once
// Paths and names as they appear in log lines: names that come from data may hold
// control characters, so they are escaped and cut to a readable length.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Control bytes as \xNN, at most 200 bytes of the name followed by "...".
std::string PrintableName(std::string_view name);
// A path in double quotes, escaped like PrintableName.
std::string QuotedPath(const std::filesystem::path& path);

}  // namespace engine
