/*
 * Creates audio clips as silence, from WAV bytes in memory or from a WAV file, and copies samples
 * in and out of them. A file clip remembers its path, and that path alone decides whether it may
 * drop its samples and read them again later. Length, channels and frequency are fixed at
 * construction, so a reload must find a file of the same shape. Failures are reported through null
 * or false results, and loading errors are also logged.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/audio/WavDecoder.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// fetch_add answers the old value, so the first clip gets id 1. Input is checked before a clip is
// constructed, so a refused clip uses up no id.
std::atomic<int> g_nextClipId{1};

// Large enough for any clip the game ships, small enough that a stray file cannot eat memory.
constexpr std::uintmax_t kMaxWavBytes = 256u * 1024u * 1024u;

// Reads the whole file into `out`. On false, `error` holds the reason for the caller's log line
// and `out` may be partly filled.
bool ReadFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out, std::string& error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "the file cannot be read";
    return false;
  }
  // Checked before the buffer is sized, so an oversized file costs no memory.
  if (size > kMaxWavBytes) {
    error = "the file is larger than 256 MiB";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "the file cannot be opened";
    return false;
  }
  out.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // The size was taken before the file was opened; a file that shrank in between gives fewer bytes
  // and is refused here.
  if (in.gcount() != static_cast<std::streamsize>(out.size())) {
    error = "the file ended while reading";
    return false;
  }
  return true;
}

bool ValidShape(int samples, int channels, int frequency) {
  return samples > 0 && channels >= 1 && channels <= 8 && frequency >= 1 && frequency <= 384000;
}

}  // namespace

AudioClip::AudioClip(Key, std::string name, int samples, int channels, int frequency)
    : name_(std::move(name)),
      instanceId_(g_nextClipId.fetch_add(1)),
      samples_(samples),
      channels_(channels),
      frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  if (!ValidShape(lengthSamples, channels, frequency)) {
    Log::Warning("[Audio] Clip '" + name + "' cannot be created with " + std::to_string(lengthSamples) +
                 " samples, " + std::to_string(channels) + " channels at " + std::to_string(frequency) + " Hz");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), lengthSamples, channels, frequency);
  // One float per channel per frame: 100 stereo frames make 200 zeros. The load state needs no
  // change, as a new clip starts out Loaded.
  clip->data_.assign(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::span<const std::uint8_t> bytes, std::string name) {
  audio_detail::DecodedWav wav;
  std::string error;
  // Decoding comes first, so a clip object exists only for usable data and takes its shape from
  // the decoded header.
  if (!audio_detail::DecodeWav(bytes, wav, error)) {
    Log::Error("[Audio] Clip '" + name + "' is not a usable WAV file: " + error);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), wav.frames, wav.channels, wav.frequency);
  clip->data_ = std::move(wav.samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFile(const std::filesystem::path& file, std::string name, bool preload) {
  if (name.empty()) name = file.stem().string();
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ReadFile(file, bytes, error)) {
    Log::Error("[Audio] Clip '" + name + "' (" + file.string() + "): " + error);
    return nullptr;
  }
  auto clip = FromWavBytes(bytes, std::move(name));
  if (!clip) return nullptr;
  // Must be set before UnloadAudioData, which refuses clips without a file. Even without preload
  // the file is fully decoded once, which checks it and supplies the clip's length and format.
  clip->file_ = file;
  if (!preload) clip->UnloadAudioData();
  return clip;
}

// Does nothing when the data is already there. A clip marked Failed may try again, since only
// Loaded returns early.
bool AudioClip::LoadAudioData() {
  if (state_ == AudioDataLoadState::Loaded) return true;
  if (file_.empty()) return false;
  std::vector<std::uint8_t> bytes;
  std::string error;
  audio_detail::DecodedWav wav;
  if (ReadFile(file_, bytes, error) && audio_detail::DecodeWav(bytes, wav, error)) {
    // Callers may have kept the old length and format, so a file with another shape is refused
    // instead of changing the clip under them.
    if (wav.frames == samples_ && wav.channels == channels_ && wav.frequency == frequency_) {
      data_ = std::move(wav.samples);
      state_ = AudioDataLoadState::Loaded;
      return true;
    }
    error = "the file changed shape since it was first read";
  }
  Log::Error("[Audio] Clip '" + name_ + "' cannot load its data (" + file_.string() + "): " + error);
  state_ = AudioDataLoadState::Failed;
  return false;
}

bool AudioClip::UnloadAudioData() {
  if (file_.empty()) return false;
  data_.clear();
  // clear() alone keeps the vector's capacity; this asks for the memory to be given back.
  data_.shrink_to_fit();
  state_ = AudioDataLoadState::Unloaded;
  return true;
}

bool AudioClip::SetData(std::span<const float> interleaved, int offsetSamples) {
  if (!IsLoaded() || offsetSamples < 0) return false;
  const std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
  // Testing `start` first keeps the unsigned subtraction from wrapping. With 200 floats and start
  // 150, up to 50 values fit; the offset counts frames, the span counts single floats.
  if (start > data_.size() || interleaved.size() > data_.size() - start) return false;
  std::copy(interleaved.begin(), interleaved.end(), data_.begin() + static_cast<std::ptrdiff_t>(start));
  return true;
}

bool AudioClip::GetData(std::span<float> interleaved, int offsetSamples) const {
  if (!IsLoaded() || offsetSamples < 0) return false;
  const std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
  if (start > data_.size() || interleaved.size() > data_.size() - start) return false;
  std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(start), interleaved.size(), interleaved.begin());
  return true;
}

}  // namespace engine
