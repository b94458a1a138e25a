#pragma once
// File operations confined to one folder. Every name is relative to the folder; a name
// that is empty, absolute, holds a NUL or a ".." part, or leads outside through a link
// is refused with a warning. Failures answer false / std::nullopt with a log line and
// never throw. Main thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path folder);

  const std::filesystem::path& Path() const { return folder_; }

  // The full path of a name inside the folder; false (and a warning) when refused.
  bool TryResolve(std::string_view name, std::filesystem::path& out) const;

  bool Exists(std::string_view name) const;  // a file or a folder
  bool IsFile(std::string_view name) const;
  bool IsFolder(std::string_view name) const;

  // A missing file answers std::nullopt without a log line. ReadText drops a UTF-8 BOM.
  std::optional<std::string> ReadText(std::string_view name) const;
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name) const;

  // Whole-file writes in place; missing parent folders are created.
  bool WriteText(std::string_view name, std::string_view text) const;
  bool WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes) const;
  bool AppendText(std::string_view name, std::string_view text) const;
  bool AppendBytes(std::string_view name, std::span<const std::uint8_t> bytes) const;

  // Whole-file writes that never leave a torn file: the data goes to "<name>.tmp" in the
  // same folder, is flushed to disk, then renamed over the target. A crash leaves either
  // the old or the new content (and at worst a stray .tmp, overwritten next time).
  bool WriteTextAtomic(std::string_view name, std::string_view text) const;
  bool WriteBytesAtomic(std::string_view name, std::span<const std::uint8_t> bytes) const;

  // Puts the file `source` in place of `destination` in one rename (the destination may
  // exist and is replaced; the source is gone afterwards).
  bool Replace(std::string_view source, std::string_view destination) const;
  // Renames a file or folder; refuses when the destination exists (nothing is overwritten).
  bool Move(std::string_view source, std::string_view destination) const;

  // Deletes one file. A missing file answers false without a log line; a folder is refused.
  bool Delete(std::string_view name) const;
  bool CreateFolder(std::string_view name) const;  // with missing parents; true if present

  // Names of the files (not folders) directly in `subFolder` (empty: the folder itself)
  // whose name matches `pattern` ('*' any run, '?' one character), sorted by name.
  std::vector<std::string> List(std::string_view subFolder, std::string_view pattern) const;

  // Bytes of a file, or of every file below a folder (links are not followed).
  std::optional<std::uintmax_t> SizeRecursive(std::string_view name) const;
  // Deletes a file or a folder with everything below it. A missing entry answers false
  // without a log line. Links are removed, never followed.
  bool DeleteRecursive(std::string_view name) const;

  // The glob used by List: '*' matches any run (also empty), '?' exactly one byte.
  static bool MatchesPattern(std::string_view name, std::string_view pattern);

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
