#pragma once
// Where the final mix goes. The audio system mixes on the main thread, on the unscaled
// frame clock, and hands each block to its device: the null device keeps nothing (the
// output tap still sees the mix), the SDL device queues it for the sound card.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;
  virtual std::string Name() const = 0;
  // True when the samples reach a sound card.
  virtual bool IsAudible() const = 0;
  // One block of interleaved stereo frames at the audio system's sample rate.
  virtual void Submit(std::span<const float> interleaved) = 0;
};

class NullAudioDevice final : public IAudioDevice {
 public:
  std::string Name() const override { return "null"; }
  bool IsAudible() const override { return false; }
  void Submit(std::span<const float> interleaved) override { frames_ += interleaved.size() / 2; }
  std::uint64_t FramesSubmitted() const { return frames_; }

 private:
  std::uint64_t frames_ = 0;
};

// The default output of SDL2 audio; null, with a warning naming SDL's reason, when no
// device opens.
std::unique_ptr<IAudioDevice> OpenSdlAudioDevice(int sampleRate);

}  // namespace engine
