#pragma once
// The audio service of a runtime: it mixes every playing source into one stereo stream on
// the main thread, once a frame before input, by the frame's unscaled time (so audio keeps
// its pace under any time scale), and hands the mix to its device. Headless runtimes use
// the null device; others try SDL2 audio and fall back to the null device. Either way the
// mix really happens, so the output taps and "is playing" behave the same everywhere.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioSource;

class AudioSystem final : public RuntimeExtension {
 public:
  static constexpr int SampleRate = 48000;
  static constexpr int TapFrames = 4096;

  explicit AudioSystem(Runtime& runtime);
  ~AudioSystem() override;

  // The current runtime's audio system, made on first use.
  static AudioSystem& Current();

  IAudioDevice& Device() { return *device_; }
  // Null puts the null device back.
  void UseDevice(std::unique_ptr<IAudioDevice> device);

  float ListenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

  // Mixes `seconds` of audio now; the frame hook calls it with each frame's unscaled time.
  void Advance(double seconds);
  std::uint64_t MixedFrames() const { return mixedFrames_; }

  // The last out.size() frames of the final mix for `channel`, oldest first.
  void GetOutputData(std::span<float> out, int channel) const;

  // Sources of active, enabled objects, in the order they were enabled.
  const std::vector<AudioSource*>& Sources() const { return sources_; }
  std::vector<AudioSource*> PlayingSources() const;

  // Called by the sources themselves.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);

 private:
  void MixBlock(int frames);

  Runtime& runtime_;
  int hook_ = 0;
  std::unique_ptr<IAudioDevice> device_;
  float listenerVolume_ = 1.0f;
  double pendingFrames_ = 0.0;
  std::uint64_t mixedFrames_ = 0;
  std::vector<AudioSource*> sources_;
  std::vector<float> mix_;
  std::vector<float> scratch_;
  std::vector<float> tap_;
  std::size_t tapWrite_ = 0;
};

}  // namespace engine
