/*
 * Keeps a program-wide table of clips by name and fills it from WAV files under the assets root.
 * Loading resolves the asset path, decodes the file and registers the clip under its bare file
 * name, so the folder is not part of the key. Folder loading goes through the single-file load for
 * each file it finds.
 */
#include "engine/audio/AudioClips.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/resources/NamedAssets.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Built on first use, so it is ready even when another static object registers a clip during
// start-up.
NamedAssets<std::shared_ptr<AudioClip>>& Library() {
  static NamedAssets<std::shared_ptr<AudioClip>> clips;
  return clips;
}

}  // namespace

void AudioClips::Register(std::string name, std::shared_ptr<AudioClip> clip) {
  if (!clip) {
    Library().Remove(name);
    return;
  }
  Library().Register(std::move(name), std::move(clip));
}

std::shared_ptr<AudioClip> AudioClips::Find(std::string_view name) {
  // Find answers a pointer into the table; copying the shared pointer keeps the clip alive after
  // its name is removed.
  const auto* found = Library().Find(name);
  return found ? *found : nullptr;
}

std::size_t AudioClips::Count() { return Library().Count(); }

void AudioClips::Clear() { Library().Clear(); }

std::shared_ptr<AudioClip> AudioClips::Load(std::string_view path, bool preload) {
  std::filesystem::path file;
  if (!Resources::TryResolve(std::string(path) + ".wav", file)) {
    Log::Error("[Audio] Clip asset '" + std::string(path) + "' lies outside the assets; it is not loaded");
    return nullptr;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error("[Audio] Clip asset '" + std::string(path) + "' is missing");
    return nullptr;
  }
  const auto slash = path.find_last_of('/');
  // "sfx/ui/click" registers as "click", so a clip of the same file name from another folder
  // replaces it.
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  auto clip = AudioClip::LoadWavFile(file, name, preload);
  // Runs only on success, so a failed load leaves an earlier clip of that name in place.
  if (clip) Register(std::move(name), clip);
  return clip;
}

std::vector<std::string> AudioClips::LoadFolder(std::string_view folder, bool preload) {
  std::vector<std::string> loaded;
  std::filesystem::path dir;
  std::error_code ec;
  if (!Resources::TryResolve(folder, dir) || !std::filesystem::is_directory(dir, ec)) {
    Log::Error("[Audio] Clip folder '" + std::string(folder) + "' is missing");
    return loaded;
  }
  std::vector<std::string> stems;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto& p = it->path();
    if (p.extension() == ".wav") stems.push_back(p.stem().string());
  }
  // Directory iteration has no defined order; sorting makes the load order and the answer
  // repeatable.
  std::sort(stems.begin(), stems.end());
  for (const std::string& stem : stems) {
    // Each file is resolved again, so a link leading out of the assets is refused.
    if (Load(std::string(folder) + "/" + stem, preload)) loaded.push_back(stem);
  }
  return loaded;
}

}  // namespace engine
