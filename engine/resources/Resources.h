#pragma once
// Read-only assets under the assets root: text assets by path without extension, every
// text asset under a folder, configuration assets read into structs. A folder elsewhere
// can be mounted for one path prefix; every path stays confined to its root (no
// absolute paths, no "..", no link leading out). Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/ConfigFields.h"

namespace engine {

class Resources {
 public:
  // The root (empty: QV_ASSETS_DIR from the environment, else the build's assets folder).
  static void SetAssetsRoot(std::filesystem::path root);
  static std::filesystem::path AssetsRoot();

  // Paths equal to `prefix` or starting with "<prefix>/" resolve under `folder` instead
  // of the assets root (the longest prefix wins). False, with a warning, for a prefix
  // that is empty, absolute or holds "..". A relative folder is taken from the current
  // working directory at the time of the call.
  static bool Mount(std::string_view prefix, std::filesystem::path folder);
  static void Unmount(std::string_view prefix);
  static void UnmountAll();

  // The file a path names, confined to its root; false with a warning when refused.
  static bool TryResolve(std::string_view path, std::filesystem::path& out);

  // The text of "<path>.json", else "<path>.txt", else "<path>" itself. Missing answers
  // std::nullopt without a log line (callers log in their own words). Kept until Unload.
  static std::optional<std::string> LoadText(std::string_view path);
  // Every ".json" and ".txt" file below `folder` (empty: the whole root), as pairs of
  // name and text sorted by name; the name is the path below `folder` without extension
  // ("Level1", "sub/Level2"), so `folder + "/" + name` loads it again with LoadText.
  static std::vector<std::pair<std::string, std::string>> LoadAllTexts(std::string_view folder);
  static void Unload(std::string_view path);
  static void UnloadAll();

  // The JSON of "config/<name>.json": std::nullopt when missing (silent) or malformed
  // (logged as a warning).
  static std::optional<nlohmann::json> LoadConfigJson(std::string_view name);

  // Overrides the fields of `inOut` present in "config/<name>.json"; everything else keeps
  // its value. False when the asset is missing (silent) or malformed (logged) or its top
  // level is not an object; `inOut` is then untouched.
  template <class T>
  static bool TryLoadConfig(std::string_view name, T& inOut);
};

template <class T>
bool Resources::TryLoadConfig(std::string_view name, T& inOut) {
  static_assert(config_detail::HasFromJson<T>, "give the config type a FromJson (QV_CONFIG_FIELDS)");
  const std::optional<nlohmann::json> json = LoadConfigJson(name);
  if (!json) return false;
  config_detail::AssetScope scope(name);
  T value = inOut;
  config_detail::Apply(*json, value);
  inOut = std::move(value);
  return true;
}

}  // namespace engine
