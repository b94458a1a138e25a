/*
 * Picks the data root and turns a relative name into a path that stays within a folder. An
 * override kept in one function-local static wins over the environment, which Root reads again on
 * each call without an override, so a changed variable counts from the next operation on.
 * TryResolve hands that root to TryResolveConfined, which first checks the name as text and then
 * compares resolved paths on the disk. The output path is written only after every check has
 * passed.
 */
#include "engine/files/PersistentData.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/files/PathText.h"
#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& RootOverride() {
  static std::optional<fs::path> root;
  return root;
}

// An empty variable counts as unset, so Root falls through to its next choice.
const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return (value && *value) ? value : nullptr;
}

void Refuse(const fs::path& folder, std::string_view name, std::string_view reason) {
  Log::Warning("[Files] Refused path \"" + PrintableName(name) + "\" in " +
               QuotedPath(folder) + ": " + std::string(reason));
}

// Splits on both separators so that a name written for another platform ("..\x")
// cannot sneak a parent reference through.
bool HasParentPart(std::string_view name) {
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    // Only a whole part equal to ".." counts: "a/../b" is caught at its second part, while "a..b"
    // passes.
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// Compares part by part rather than as text, so /database is not taken for something inside /data.
// Equal paths answer false: a real part must follow the base.
bool IsStrictlyInside(const fs::path& base, const fs::path& full) {
  auto b = base.begin(), f = full.begin();
  for (; b != base.end(); ++b, ++f) {
    if (b->empty()) continue;  // trailing separator of the base
    if (f == full.end() || *b != *f) return false;
  }
  for (; f != full.end(); ++f) {
    if (!f->empty() && *f != ".") return true;
  }
  return false;
}

}  // namespace

fs::path PersistentData::Root() {
  if (RootOverride()) return *RootOverride();
  if (const char* dir = NonEmptyEnv("QV_DATA_DIR")) return fs::path(dir);
  // The base-directory convention ignores a relative XDG_DATA_HOME.
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "quorvel";
  }
  if (const char* home = NonEmptyEnv("HOME")) return fs::path(home) / ".local" / "share" / "quorvel";
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  return temp / "quorvel";
}

void PersistentData::SetRoot(fs::path root) {
  if (root.empty()) {
    RootOverride().reset();
  } else {
    RootOverride() = std::move(root);
  }
}

bool PersistentData::TryResolveConfined(const fs::path& folder, std::string_view name, fs::path& out) {
  if (folder.empty()) {
    Refuse(folder, name, "no folder given");
    return false;
  }
  if (name.empty()) {
    Refuse(folder, name, "the name is empty");
    return false;
  }
  if (name.find('\0') != std::string_view::npos) {
    Refuse(folder, name, "the name holds a NUL character");
    return false;
  }
  const fs::path relative(name);
  if (name.front() == '/' || name.front() == '\\' || relative.has_root_path()) {
    Refuse(folder, name, "absolute paths are not allowed");
    return false;
  }
  if (HasParentPart(name)) {
    Refuse(folder, name, "parent references (\"..\") are not allowed");
    return false;
  }
  // Normalising has to come after the parent check, because it turns "a/../b" into "b" and the
  // ".." would no longer be seen.
  const fs::path normal = relative.lexically_normal();
  if (normal.empty() || normal == "." || normal == "./") {
    Refuse(folder, name, "the name denotes the folder itself");
    return false;
  }
  fs::path candidate = folder / normal;

  // Lexically inside; a symbolic link on the way may still point elsewhere.
  std::error_code ec1, ec2;
  // weakly_canonical resolves links in the part of the path that exists and keeps the rest as
  // text, so a name not yet created can be checked. The base is resolved too; otherwise a folder
  // reached through a link would not match its own contents.
  const fs::path base = fs::weakly_canonical(folder, ec1);
  const fs::path full = fs::weakly_canonical(candidate, ec2);
  if (ec1 || ec2) {
    Refuse(folder, name, "the path cannot be checked: " + (ec1 ? ec1 : ec2).message());
    return false;
  }
  if (!IsStrictlyInside(base, full)) {
    Refuse(folder, name, "it leads outside the folder through a link");
    return false;
  }
  out = std::move(candidate);
  return true;
}

bool PersistentData::TryResolve(std::string_view name, fs::path& out) {
  return TryResolveConfined(Root(), name, out);
}

}  // namespace engine
