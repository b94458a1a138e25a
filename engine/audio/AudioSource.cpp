/*
 * Plays a source's clip and its one-shots by resampling them into stereo blocks. Play, Stop and
 * the setters only change settings or playback state; sound is made when AudioSystem::MixBlock
 * calls Render, which runs each voice through RenderVoice, moves the positions on and copies the
 * result into a ring for GetOutputData. A source is rendered only while registered, so enabling
 * and playing register it, and disabling, destroying and destruction take it out again.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// A voice that is this close to its clip's end has played it; summed steps of a pitched
// voice land a hair short of the exact end.
constexpr double kEndEpsilon = 1e-6;

}  // namespace

// The playback state is not in the list and so starts from its defaults. That matters for
// `registered`: a copied true would make EnsureRegistered skip the new source, and it would never
// be mixed.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_),
      spatialBlend_(other.spatialBlend_),
      output_(other.output_) {}

// The audio system keeps raw pointers, so the source has to leave its list before the memory goes.
// After OnDisable or OnDestroy this does nothing, because the flag is already cleared.
AudioSource::~AudioSource() { Unregister(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again changes nothing, so playback goes on from where it is.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  state_->playing = false;
  state_->position = 0.0;
}

// NaN is handled first because std::clamp cannot bring it into range, and one NaN gain would spoil
// every sample it is mixed with.
void AudioSource::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) { pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, MaxPitch); }

void AudioSource::SetSpatialBlend(float blend) {
  spatialBlend_ = std::isnan(blend) ? 0.0f : std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::EnsureRegistered() {
  if (state_->registered) return;
  AudioSystem::Current().Register(*this);
  state_->registered = true;
}

void AudioSource::Unregister() {
  if (!state_->registered) return;
  state_->registered = false;
  // Looks the runtime and the system up without creating either, since this also runs from the
  // destructor, when there may be no current runtime.
  if (Runtime* rt = Runtime::CurrentOrNull()) {
    if (AudioSystem* system = rt->FindExtension<AudioSystem>()) system->Unregister(*this);
  }
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!Enabled() || DestroyRequested() || !Owner().ActiveInHierarchy()) {
    Log::Warning("[Audio] " + Owner().Name() + ": a disabled audio source cannot play", this);
    return;
  }
  EnsureRegistered();
  Playback& s = *state_;
  // A stopped source keeps a position chosen with SetPlaybackTime: 2 s into a 44100 Hz clip starts
  // at frame 88200. Only a playing clip, or a position at the end, goes back to 0.
  if (s.playing || s.position >= clip_->Samples()) s.position = 0.0;
  s.playing = true;
}

void AudioSource::Stop() {
  Playback& s = *state_;
  s.playing = false;
  s.position = 0.0;
  s.oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) {
    Log::Warning("[Audio] " + Owner().Name() + ": a one-shot was asked for without a clip", this);
    return;
  }
  if (!Enabled() || DestroyRequested() || !Owner().ActiveInHierarchy()) {
    Log::Warning("[Audio] " + Owner().Name() + ": a disabled audio source cannot play", this);
    return;
  }
  EnsureRegistered();
  Voice v;
  v.clip = clip;
  // Only negative scales are cut off; values above 1 amplify. NaN becomes 0, which still adds a
  // voice that runs its full length in silence.
  v.scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
  v.oneShot = true;
  state_->oneShots.push_back(std::move(v));
}

bool AudioSource::IsPlaying() const { return state_->playing || !state_->oneShots.empty(); }

float AudioSource::PlaybackTime() const {
  if (!clip_) return 0.0f;
  return static_cast<float>(state_->position / clip_->Frequency());
}

void AudioSource::SetPlaybackTime(float seconds) {
  if (!clip_ || std::isnan(seconds)) return;
  const double frames = static_cast<double>(seconds) * clip_->Frequency();
  // The end itself is allowed; Play treats that position as finished and starts from 0.
  state_->position = std::clamp(frames, 0.0, static_cast<double>(clip_->Samples()));
}

int AudioSource::PlaybackSamples() const { return static_cast<int>(state_->position); }

void AudioSource::GetOutputData(std::span<float> out, int channel) const {
  // Zeroing first covers the early returns and the front of a buffer longer than the ring, as the
  // recorded frames are placed at the back.
  std::fill(out.begin(), out.end(), 0.0f);
  const Playback& s = *state_;
  if (channel < 0 || channel > 1 || s.tap.empty()) return;
  const std::size_t count = std::min(out.size(), static_cast<std::size_t>(TapFrames));
  const std::size_t skip = out.size() - count;
  // The ring's oldest frame sits at the write position.
  for (std::size_t i = 0; i < count; ++i) {
    // TapFrames is added before the subtraction to keep the unsigned value from going below zero.
    // With tapWrite 1 and count 4 the frames read are 2045, 2046, 2047 and 0.
    const std::size_t frame = (s.tapWrite + TapFrames - count + i) % TapFrames;
    out[skip + i] = s.tap[frame * 2 + static_cast<std::size_t>(channel)];
  }
}

void AudioSource::OnEnable() {
  EnsureRegistered();
  // Runs at every enable, not just the first, so a source switched off and on again starts its
  // clip anew.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Unregister();
}

void AudioSource::OnDestroy() { Unregister(); }

// --- rendering -------------------------------------------------------------------------------

bool AudioSource::RenderVoice(Voice& voice, bool looping, std::span<float> out, int frames, int outputRate,
                              float gain) {
  AudioClip& clip = *voice.clip;
  // Audio data is loaded at the first render that needs it. A failed load returns false, which
  // makes Render drop the voice as if it had ended.
  if (!clip.IsLoaded() && !clip.LoadAudioData()) return false;
  const std::span<const float> data = clip.Data();
  const int channels = clip.Channels();
  const double samples = clip.Samples();
  // Clip frames to move per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz gives 0.5, so
  // every second output frame falls halfway between two clip frames and is interpolated.
  const double step = static_cast<double>(pitch_) * clip.Frequency() / outputRate;
  // A mono clip feeds both sides from its one channel; with more than two channels only the first
  // two are heard.
  const int right = channels > 1 ? 1 : 0;
  double pos = voice.position;
  for (int i = 0; i < frames; ++i) {
    if (looping) {
      // The remainder keeps the fraction past the end, so a 100-frame loop at 100.5 goes on at 0.5
      // and stays in step.
      if (pos >= samples) pos = std::fmod(pos, samples);
    } else if (pos >= samples - kEndEpsilon) {
      voice.position = samples;
      return false;
    }
    const auto index = static_cast<std::size_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(index));
    std::size_t next = index + 1;
    // The last frame has no successor: a loop blends it into frame 0, a single pass holds it, and
    // neither reads past the data.
    if (next >= static_cast<std::size_t>(samples)) next = looping ? 0 : index;
    const std::size_t a = index * static_cast<std::size_t>(channels);
    const std::size_t b = next * static_cast<std::size_t>(channels);
    const float l = data[a] + (data[b] - data[a]) * frac;
    const float r = data[a + right] + (data[b + right] - data[a + right]) * frac;
    out[2 * static_cast<std::size_t>(i)] += l * gain;
    out[2 * static_cast<std::size_t>(i) + 1] += r * gain;
    pos += step;
  }
  voice.position = pos;
  // A voice that finished exactly with this block is reported as ended now, so IsPlaying does not
  // stay true for another block.
  return looping || pos < samples - kEndEpsilon;
}

bool AudioSource::Render(std::span<float> out, int frames, int outputRate) {
  Playback& s = *state_;
  const bool active = (s.playing && clip_) || !s.oneShots.empty();
  if (!active) {
    s.playing = false;
    // The ring is wiped once when the source falls silent; tapSilent spares idle sources that work
    // in later blocks.
    if (!s.tapSilent) {
      std::fill(s.tap.begin(), s.tap.end(), 0.0f);
      s.tapSilent = true;
    }
    return false;
  }
  // Muting only sets the gain to 0; the voices still advance and end on time.
  const float level = mute_ ? 0.0f : volume_;
  if (s.playing) {
    Voice main{clip_, s.position, 1.0f, false};
    const bool goesOn = RenderVoice(main, loop_, out, frames, outputRate, level);
    // The main clip runs as a temporary voice, so its position is written back here. A clip that
    // ended goes to 0, ready for the next Play.
    s.position = goesOn ? main.position : 0.0;
    s.playing = goesOn;
  }
  for (std::size_t i = 0; i < s.oneShots.size();) {
    Voice& v = s.oneShots[i];
    if (RenderVoice(v, false, out, frames, outputRate, level * v.scale)) {
      // The index moves only past a voice that stays; after an erase the next voice has slid into
      // the same slot.
      ++i;
    } else {
      s.oneShots.erase(s.oneShots.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Copies the whole of `out`, so the caller must pass a zeroed block or other sound would end up
  // in this source's ring.
  WriteTap(out, frames);
  return true;
}

void AudioSource::WriteTap(std::span<const float> block, int frames) {
  Playback& s = *state_;
  // The ring is allocated at the first sound; until then GetOutputData sees it empty and answers
  // zeros.
  if (s.tap.empty()) s.tap.assign(static_cast<std::size_t>(TapFrames) * 2, 0.0f);
  const auto count = static_cast<std::size_t>(frames);
  // Only the newest TapFrames frames of a long block can stay.
  const std::size_t first = count > static_cast<std::size_t>(TapFrames) ? count - TapFrames : 0;
  for (std::size_t i = first; i < count; ++i) {
    s.tap[s.tapWrite * 2] = block[2 * i];
    s.tap[s.tapWrite * 2 + 1] = block[2 * i + 1];
    s.tapWrite = (s.tapWrite + 1) % TapFrames;
  }
  s.tapSilent = false;
}

}  // namespace engine
