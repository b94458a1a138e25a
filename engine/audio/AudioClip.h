#pragma once
// Audio clips: interleaved float samples with a length, a channel count and a frequency.
// Clips are shared assets held by std::shared_ptr; each has its own instance id. A clip
// read from a 16-bit PCM WAV file can drop its sample data and read it again; a clip made
// from samples keeps its data for its whole life. Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class AudioDataLoadState { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };

class AudioClip {
 public:
  // A silent clip of `lengthSamples` frames; null, with a warning, for a size, channel count
  // (1..8) or frequency (1..384000) out of range.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
  // Decodes a 16-bit PCM WAV file; null, with an error line, for anything else. With
  // `preload` false the samples are checked and dropped until LoadAudioData. The name
  // defaults to the file name without extension.
  static std::shared_ptr<AudioClip> LoadWavFile(const std::filesystem::path& file, std::string name = {},
                                                bool preload = true);
  // The same from bytes already in memory; such a clip cannot unload its data.
  static std::shared_ptr<AudioClip> FromWavBytes(std::span<const std::uint8_t> bytes, std::string name);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  int InstanceId() const { return instanceId_; }
  int Samples() const { return samples_; }  // frames per channel
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  float Length() const { return static_cast<float>(static_cast<double>(samples_) / frequency_); }

  AudioDataLoadState LoadState() const { return state_; }
  bool IsLoaded() const { return state_ == AudioDataLoadState::Loaded; }
  // True when the data is loaded afterwards; a file that went bad is logged and marks the
  // clip Failed.
  bool LoadAudioData();
  // Drops the data of a file clip (true); clips without a file keep theirs (false).
  bool UnloadAudioData();
  bool CanUnload() const { return !file_.empty(); }
  // Bytes of sample data held now (0 while unloaded).
  std::size_t MemorySizeBytes() const { return data_.size() * sizeof(float); }

  // Interleaved samples starting at frame `offsetSamples`; false (nothing written) when the
  // data is not loaded or the range leaves the clip.
  bool SetData(std::span<const float> interleaved, int offsetSamples);
  bool GetData(std::span<float> interleaved, int offsetSamples) const;
  // The interleaved samples; empty while unloaded.
  std::span<const float> Data() const { return data_; }

 private:
  struct Key {};

 public:
  AudioClip(Key, std::string name, int samples, int channels, int frequency);

 private:
  std::string name_;
  int instanceId_;
  int samples_;
  int channels_;
  int frequency_;
  AudioDataLoadState state_ = AudioDataLoadState::Loaded;
  std::vector<float> data_;
  std::filesystem::path file_;  // empty for clips that cannot reload
};

}  // namespace engine
