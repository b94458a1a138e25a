#pragma once
// The application's persistent data folder and the file operations on it. Root() is
// QV_DATA_DIR when set, else $XDG_DATA_HOME/quorvel, else ~/.local/share/quorvel; tests
// point it at their own folder with SetRoot. Every name is relative to Root() and
// confined to it (see DataFolder). Main thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/DataFolder.h"

namespace engine {

class PersistentData {
 public:
  static std::filesystem::path Root();
  // Overrides the root (tests); an empty path goes back to the environment's choice.
  static void SetRoot(std::filesystem::path root);
  static DataFolder Folder() { return DataFolder(Root()); }

  // Resolves `name` inside `folder`. Refuses (false, with a warning) an empty name, an
  // absolute one, a NUL, any ".." part, a name that denotes the folder itself, and one
  // that leaves the folder through a symbolic link.
  static bool TryResolveConfined(const std::filesystem::path& folder, std::string_view name,
                                 std::filesystem::path& out);
  static bool TryResolve(std::string_view name, std::filesystem::path& out);

  static bool Exists(std::string_view name) { return Folder().Exists(name); }
  static std::optional<std::string> ReadText(std::string_view name) { return Folder().ReadText(name); }
  static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name) {
    return Folder().ReadBytes(name);
  }
  static bool WriteText(std::string_view name, std::string_view text) { return Folder().WriteText(name, text); }
  static bool WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
    return Folder().WriteBytes(name, bytes);
  }
  static bool AppendText(std::string_view name, std::string_view text) { return Folder().AppendText(name, text); }
  static bool AppendBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
    return Folder().AppendBytes(name, bytes);
  }
  static bool WriteTextAtomic(std::string_view name, std::string_view text) {
    return Folder().WriteTextAtomic(name, text);
  }
  static bool WriteBytesAtomic(std::string_view name, std::span<const std::uint8_t> bytes) {
    return Folder().WriteBytesAtomic(name, bytes);
  }
  static bool Replace(std::string_view source, std::string_view destination) {
    return Folder().Replace(source, destination);
  }
  static bool Move(std::string_view source, std::string_view destination) {
    return Folder().Move(source, destination);
  }
  static bool Delete(std::string_view name) { return Folder().Delete(name); }
  static bool CreateFolder(std::string_view name) { return Folder().CreateFolder(name); }
  static std::vector<std::string> List(std::string_view subFolder, std::string_view pattern) {
    return Folder().List(subFolder, pattern);
  }
  static std::optional<std::uintmax_t> SizeRecursive(std::string_view name) { return Folder().SizeRecursive(name); }
  static bool DeleteRecursive(std::string_view name) { return Folder().DeleteRecursive(name); }
};

}  // namespace engine
