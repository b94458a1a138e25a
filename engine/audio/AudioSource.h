#pragma once
// A sound source on a scene object: one clip played (optionally looping) plus any number of
// overlapping one-shots, at the source's volume and pitch, into a mixer group. Playback
// advances on the unscaled frame clock, so a clip of length L at pitch p plays for L ÷ p
// seconds whatever the time scale. Sources are 2D (a spatial blend other than 0 is kept
// but not rendered). Disabling the source or its object stops it. Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
 public:
  static constexpr float MaxPitch = 3.0f;
  static constexpr int TapFrames = 2048;  // frames of output kept for GetOutputData

  AudioSource() = default;
  // Copies the settings; a copy starts silent.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  // A different clip stops the playing one (one-shots go on).
  void SetClip(std::shared_ptr<AudioClip> clip);
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to 0..MaxPitch; 0 holds playback where it is
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  float SpatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);  // clamped to 0..1
  const std::shared_ptr<AudioMixerGroup>& OutputGroup() const { return output_; }
  void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) { output_ = std::move(group); }

  // Starts the clip from the playback position set last (0 by default), restarting it when
  // it plays. A disabled or inactive source refuses with a warning.
  void Play();
  // Stops the clip and every one-shot; the playback position goes back to 0.
  void Stop();
  // Plays a clip once over whatever the source plays, at volume × volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  // The clip or any one-shot is playing.
  bool IsPlaying() const;

  // Position of the clip in seconds (and in frames of the clip).
  float PlaybackTime() const;
  void SetPlaybackTime(float seconds);  // clamped to the clip
  int PlaybackSamples() const;

  // The last out.size() frames this source produced for `channel` (0 left, 1 right),
  // after its volume and before its mixer group, oldest first; zeros where nothing played.
  void GetOutputData(std::span<float> out, int channel) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;

  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double position = 0.0;  // in clip frames
    float scale = 1.0f;     // one-shot volume scale
    bool oneShot = false;
  };
  struct Playback {
    bool playing = false;
    double position = 0.0;  // the main clip's position while stopped or playing
    std::vector<Voice> oneShots;
    std::vector<float> tap;  // TapFrames stereo frames, a ring
    std::size_t tapWrite = 0;
    bool tapSilent = true;
    bool registered = false;
  };

  // Mixes `frames` stereo frames at `outputRate` into `out` (added, not overwritten);
  // answers whether anything sounded.
  bool Render(std::span<float> out, int frames, int outputRate);
  void WriteTap(std::span<const float> block, int frames);
  bool RenderVoice(Voice& voice, bool looping, std::span<float> out, int frames, int outputRate, float gain);
  void EnsureRegistered();
  void Unregister();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  float spatialBlend_ = 0.0f;
  std::shared_ptr<AudioMixerGroup> output_;
  Fresh<Playback> state_;
};

}  // namespace engine
