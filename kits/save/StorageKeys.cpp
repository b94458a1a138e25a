/*
 * Checks a storage key and words the reason for a refusal. Problem returns the first reason that
 * applies, or null for a usable key; IsAcceptable just tests that result, while Accept also weighs
 * reserved and logs the refusal.
 */
#include "kits/save/StorageKeys.h"

#include <string>

#include "engine/files/PathText.h"
#include "kits/save/DebugLogger.h"

namespace CoreModules::SaveLoadSystem {

namespace {
const char* Problem(std::string_view key) {
  if (key.empty()) return "it is empty";
  for (const char c : key) {
    if (c == '\n') return "it holds a line feed";
    if (c == '\r') return "it holds a carriage return";
    if (c == '\0') return "it holds a NUL";
    if (c == '/' || c == '\\') return "it holds a path separator";
  }
  // Two dots in a row are refused anywhere, so "a..b" fails while "a.b" passes.
  if (key.find("..") != std::string_view::npos) return "it holds \"..\"";
  return nullptr;
}
}  // namespace

bool StorageKeys::IsAcceptable(std::string_view key) { return Problem(key) == nullptr; }

bool StorageKeys::Accept(std::string_view storage, std::string_view key, std::string_view reserved) {
  const char* problem = Problem(key);
  std::string why;
  if (problem) {
    why = problem;
  } else if (!reserved.empty()) {
    // reserved is the caller's reason text, not a name to compare with the key; a non-empty one is
    // itself the refusal.
    why = reserved;
  } else {
    return true;
  }
  DebugLogger::Error(std::string(storage) + ": refused key \"" + engine::PrintableName(key) + "\": " + why + ".");
  return false;
}

}  // namespace CoreModules::SaveLoadSystem
