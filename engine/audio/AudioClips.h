#pragma once
// Clips by their registered name: assets refer to a clip by name, and a name nobody
// registered reads as absent. Clips are loaded from the assets root (engine::Resources),
// so every path stays confined to it. Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClips {
 public:
  // Replaces an earlier clip of that name; a null clip removes the name.
  static void Register(std::string name, std::shared_ptr<AudioClip> clip);
  static std::shared_ptr<AudioClip> Find(std::string_view name);
  static std::size_t Count();
  static void Clear();

  // The WAV asset "<path>.wav", registered under its file name; null, logged, when missing,
  // refused or broken.
  static std::shared_ptr<AudioClip> Load(std::string_view path, bool preload = true);
  // Every ".wav" file directly in the asset folder, in name order; broken files are logged
  // and skipped. Answers the names registered.
  static std::vector<std::string> LoadFolder(std::string_view folder, bool preload = true);
};

}  // namespace engine
