#pragma once
// The scene's ear. The final mix goes through the listener's volume (one value for the
// whole runtime) and, when the listener's object carries an enabled AudioLowPassFilter,
// through that filter. The output tap reads the last frames of that final mix.

#include <span>

#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
 public:
  AudioListener() = default;
  AudioListener(const AudioListener& other) : Component(other) {}

  // The first active, enabled listener in the loaded scenes; null when there is none.
  static AudioListener* Find();

  // Volume of everything heard, clamped to 0..1 (1 at start).
  static float Volume();
  static void SetVolume(float volume);

  // The last out.size() frames of the final mix for `channel` (0 left, 1 right), oldest
  // first; zeros before anything was mixed.
  static void GetOutputData(std::span<float> out, int channel);
};

}  // namespace engine
