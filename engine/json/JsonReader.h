#pragma once
// The one reader for JSON text that comes from outside the program (stored preferences,
// save blobs, level files, configuration assets, answers from the network). Nesting and
// size are limited, and a bad text is an error text, never an exception or a crash:
//
//   nlohmann::json j;
//   std::string error;
//   if (!engine::JsonReader::TryParse(text, j, error)) Log::Warning("[X] Bad file: " + error);
//
// Library parsing builds and copies values recursively, so a few hundred kilobytes of
// brackets overflow the stack; this reader builds the tree iteratively and stops at the
// depth limit before any such tree exists.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct JsonLimits {
  static constexpr std::size_t DefaultMaxDepth = 256;
  static constexpr std::size_t DefaultMaxBytes = std::size_t{16} * 1024 * 1024;

  // Arrays and objects inside one another; a scalar or a flat [] is depth 0 or 1.
  std::size_t maxDepth = DefaultMaxDepth;
  // The whole text, in bytes.
  std::size_t maxBytes = DefaultMaxBytes;
};

class JsonReader {
 public:
  // True with `out` set to the parsed value. False with `error` holding a one-line reason
  // (syntax error with its line and column, nesting or size over the limit) and `out`
  // untouched. Never throws.
  static bool TryParse(std::string_view text, nlohmann::json& out, std::string& error,
                       const JsonLimits& limits = {});
  static bool TryParse(std::string_view text, nlohmann::ordered_json& out, std::string& error,
                       const JsonLimits& limits = {});
};

}  // namespace engine
