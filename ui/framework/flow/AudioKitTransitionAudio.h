#pragma once
// The transition kit's sound hook over the audio kit: a cue names a sound event (matched
// ignoring case), parsed once per cue string and played with a random pitch at volume 1.

#include <map>
#include <string>
#include <string_view>

#include "kits/audio/AudioEventId.h"
#include "kits/presentation/transitions/TransitionServices.h"

namespace Quorvel::Feel {

class AudioKitTransitionAudio : public CoreModules::TransitionSystem::ITransitionAudio {
 public:
  void PlayCue(const std::string& cue) override;
  // How many cue strings have been parsed so far (each is parsed once).
  std::size_t CachedCues() const { return _cache.size(); }

 private:
  std::map<std::string, AudioKit::AudioEventId, std::less<>> _cache;
};

}  // namespace Quorvel::Feel
