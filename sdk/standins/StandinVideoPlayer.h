#pragma once
// Stand-in of the engine's video playback for cross-promotion clips: it keeps what it was
// told (loop, audio output, target texture, file) and whether it plays; nothing is decoded.

#include <string>

#include "engine/core/Component.h"
#include "engine/format/EnumNames.h"

namespace Olvane::Sdk::Standins {

enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2 };
QV_ENUM_NAMES(VideoAudioOutputMode, None, AudioSource, Direct)

class StandinVideoPlayer : public engine::Component {
 public:
  bool isLooping = false;
  VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;
  std::string targetTexture;
  std::string url;

  void Play() {
    playing_ = true;
    ++plays_;
  }
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  int Plays() const { return plays_; }

 private:
  bool playing_ = false;
  int plays_ = 0;
};

}  // namespace Olvane::Sdk::Standins
