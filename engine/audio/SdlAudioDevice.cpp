/*
 * Plays the mix through SDL2's audio queue. OpenSdlAudioDevice starts the audio subsystem, opens
 * the default output and wraps it in a device whose Submit queues blocks and whose destructor
 * undoes both steps. When opening fails it logs and returns null, and AudioSystem then takes the
 * null device.
 */
#include <SDL.h>

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

class SdlAudioDevice final : public IAudioDevice {
 public:
  SdlAudioDevice(SDL_AudioDeviceID id, int sampleRate, std::string name)
      : id_(id), sampleRate_(sampleRate), name_(std::move(name)) {}
  ~SdlAudioDevice() override {
    // The device is closed before the subsystem it belongs to is released.
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string Name() const override { return name_; }
  bool IsAudible() const override { return true; }

  void Submit(std::span<const float> interleaved) override {
    // Two float channels at 48000 Hz make 384000 bytes a second, so the limit of a quarter second
    // below is 96000 bytes.
    const auto bytesPerSecond = static_cast<Uint32>(sampleRate_) * 2u * sizeof(float);
    // Done at the first block rather than at opening, so the cushion is not used up before sound
    // arrives: 2400 frames, or 50 ms, at 48000 Hz.
    if (!primed_) {
      // A short cushion of silence so that an uneven frame does not starve the card.
      std::vector<float> silence(static_cast<std::size_t>(sampleRate_ / 20) * 2, 0.0f);
      SDL_QueueAudio(id_, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
      primed_ = true;
    }
    // A stalled card (or a clock running ahead) must not pile up latency.
    if (SDL_GetQueuedAudioSize(id_) > bytesPerSecond / 4) SDL_ClearQueuedAudio(id_);
    if (interleaved.empty()) return;
    // Only the first refusal is logged, as a lasting failure would repeat with every block.
    if (SDL_QueueAudio(id_, interleaved.data(), static_cast<Uint32>(interleaved.size_bytes())) != 0 && !warned_) {
      warned_ = true;
      Log::Warning(std::string("[Audio] The sound card refused audio: ") + SDL_GetError());
    }
  }

 private:
  SDL_AudioDeviceID id_;
  int sampleRate_;
  std::string name_;
  bool primed_ = false;
  bool warned_ = false;
};

}  // namespace

std::unique_ptr<IAudioDevice> OpenSdlAudioDevice(int sampleRate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("[Audio] No audio output (") + SDL_GetError() + "); sound is mixed but not heard");
    return nullptr;
  }
  // No callback is set, which is what lets SDL_QueueAudio be used on this device.
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // The final 0 allows no format changes: SDL converts to the hardware itself, so `have` need not
  // be compared with `want`.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    Log::Warning(std::string("[Audio] No audio output (") + SDL_GetError() + "); sound is mixed but not heard");
    // No device object exists yet to balance the earlier init, so it is done here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; queued audio would not play without this.
  SDL_PauseAudioDevice(id, 0);
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::make_unique<SdlAudioDevice>(id, sampleRate, std::string("sdl:") + (driver ? driver : "unknown"));
}

}  // namespace engine
