/*
 * Turns elapsed unscaled time into whole stereo frames and mixes them from the registered sources.
 * Advance splits the time into blocks, and MixBlock renders each source, applies group gain and
 * listener volume, runs the listener's low-pass filter, records the result in a ring and submits
 * it to the device. The static AudioListener functions at the end work through the current runtime
 * and its audio system.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Smaller than both output rings, so one block never overwrites itself there; it also bounds the
// mixing buffers after a long frame.
constexpr int kBlockFrames = 1024;

}  // namespace

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime), tap_(static_cast<std::size_t>(TapFrames) * 2, 0.0f) {
  if (!runtime.Headless()) device_ = OpenSdlAudioDevice(SampleRate);
  // From here on device_ is never null; UseDevice keeps it so, and MixBlock relies on it.
  if (!device_) device_ = std::make_unique<NullAudioDevice>();
  // Before input: this frame's audio is in the taps by the time anything reads them.
  hook_ = runtime.AddHook(FramePhase::Input, -1000000, [this] { Advance(runtime_.TimeData().unscaledDeltaTime); });
}

AudioSystem::~AudioSystem() {
  // The hook's callback holds `this` and must be gone before the members are.
  runtime_.RemoveHook(hook_);
  // Sources outliving the service (never in a runtime's own tear-down) must not call back.
  sources_.clear();
}

AudioSystem& AudioSystem::Current() { return Runtime::Current().Extension<AudioSystem>(); }

void AudioSystem::UseDevice(std::unique_ptr<IAudioDevice> device) {
  device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Register(AudioSource& source) {
  // A source listed twice would be rendered twice per block, playing too loud and running ahead.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }

std::vector<AudioSource*> AudioSystem::PlayingSources() const {
  std::vector<AudioSource*> out;
  for (AudioSource* s : sources_) {
    if (s->IsPlaying()) out.push_back(s);
  }
  return out;
}

void AudioSystem::Advance(double seconds) {
  // Written as a negation so that NaN is turned away too; it would otherwise stay in
  // pendingFrames_ for good.
  if (!(seconds > 0.0)) return;
  // The fraction of a frame is carried over: at 1/144 s a step is 333.33 frames, so two calls mix
  // 333 and the third 334.
  pendingFrames_ += seconds * SampleRate;
  // Frame times such as 1/60 s leave rounding dust; it must not cost a sample.
  auto frames = static_cast<std::uint64_t>(std::floor(pendingFrames_ + 1e-6));
  // Rounding up from just below a whole number, such as 799.9999999 to 800, would leave a tiny
  // negative rest.
  pendingFrames_ = std::max(0.0, pendingFrames_ - static_cast<double>(frames));
  while (frames > 0) {
    const int block = static_cast<int>(std::min<std::uint64_t>(frames, kBlockFrames));
    MixBlock(block);
    frames -= static_cast<std::uint64_t>(block);
  }
}

void AudioSystem::MixBlock(int frames) {
  const auto values = static_cast<std::size_t>(frames) * 2;
  mix_.assign(values, 0.0f);
  scratch_.resize(values);
  // Walks a copy, so a change to sources_ during rendering cannot invalidate the loop.
  const std::vector<AudioSource*> sources = sources_;
  for (AudioSource* source : sources) {
    // Render adds to the buffer, so the previous source's sound has to be cleared first.
    std::fill(scratch_.begin(), scratch_.end(), 0.0f);
    if (!source->Render(std::span<float>(scratch_.data(), values), frames, SampleRate)) continue;
    const AudioMixerGroup* group = source->OutputGroup().get();
    const float gain = (group ? group->Gain() : 1.0f) * listenerVolume_;
    // Tested only after Render, so that a source in a silent group still advances, ends on time
    // and fills its own ring.
    if (gain <= 0.0f) continue;
    for (std::size_t i = 0; i < values; ++i) mix_[i] += scratch_[i] * gain;
  }
  if (AudioListener* listener = AudioListener::Find()) {
    AudioLowPassFilter* filter = listener->GetComponent<AudioLowPassFilter>();
    // The filter works on the finished mix, ahead of the ring, so GetOutputData returns filtered
    // sound.
    if (filter && filter->IsActiveAndEnabled()) filter->Process(mix_.data(), frames, SampleRate);
  }
  const auto count = static_cast<std::size_t>(frames);
  const std::size_t first = count > static_cast<std::size_t>(TapFrames) ? count - TapFrames : 0;
  for (std::size_t i = first; i < count; ++i) {
    tap_[tapWrite_ * 2] = mix_[2 * i];
    tap_[tapWrite_ * 2 + 1] = mix_[2 * i + 1];
    tapWrite_ = (tapWrite_ + 1) % TapFrames;
  }
  mixedFrames_ += count;
  device_->Submit(std::span<const float>(mix_.data(), values));
}

void AudioSystem::GetOutputData(std::span<float> out, int channel) const {
  std::fill(out.begin(), out.end(), 0.0f);
  if (channel < 0 || channel > 1) return;
  const std::size_t count = std::min(out.size(), static_cast<std::size_t>(TapFrames));
  const std::size_t skip = out.size() - count;
  for (std::size_t i = 0; i < count; ++i) {
    // Oldest wanted frame first, wrapping round: with tapWrite_ 100 and count 256 it reads 3940 to
    // 4095, then 0 to 99.
    const std::size_t frame = (tapWrite_ + TapFrames - count + i) % TapFrames;
    out[skip + i] = tap_[frame * 2 + static_cast<std::size_t>(channel)];
  }
}

// --- listener ------------------------------------------------------------------------------

AudioListener* AudioListener::Find() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->FindFirst<AudioListener>() : nullptr;
}

// The volume is held by the audio system, not by a listener, so it applies whichever listener is
// found.
float AudioListener::Volume() { return AudioSystem::Current().ListenerVolume(); }

void AudioListener::SetVolume(float volume) { AudioSystem::Current().SetListenerVolume(volume); }

void AudioListener::GetOutputData(std::span<float> out, int channel) {
  AudioSystem::Current().GetOutputData(out, channel);
}

}  // namespace engine
