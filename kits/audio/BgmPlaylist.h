#pragma once
// A named list of music clips with a numeric id.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "kits/audio/AudioTypes.h"

namespace AudioKit {

struct BgmPlaylist {
  BgmPlaylistId playlistId = BgmPlaylistId::None;
  std::string name;
  std::vector<std::shared_ptr<engine::AudioClip>> clips;

  bool HasClips() const { return !clips.empty(); }
  // A clip drawn uniformly; null for an empty list.
  std::shared_ptr<engine::AudioClip> GetRandom() const;
  // The clip at index modulo the count; null for an empty list or a negative index.
  std::shared_ptr<engine::AudioClip> GetClipAt(int index) const;
};

}  // namespace AudioKit
