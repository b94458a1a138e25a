#pragma once
// A low-pass filter. On the listener's object it filters the final mix (a two-pole
// filter with the given cutoff and resonance); elsewhere it has no effect.

#include "engine/core/Component.h"

namespace engine {

class AudioLowPassFilter final : public Component {
 public:
  static constexpr float MinCutoff = 10.0f;
  static constexpr float MaxCutoff = 22000.0f;

  AudioLowPassFilter() = default;
  AudioLowPassFilter(const AudioLowPassFilter& other)
      : Component(other), cutoff_(other.cutoff_), resonanceQ_(other.resonanceQ_) {}

  float CutoffFrequency() const { return cutoff_; }
  void SetCutoffFrequency(float hz);  // clamped to MinCutoff..MaxCutoff
  float ResonanceQ() const { return resonanceQ_; }
  void SetResonanceQ(float q);  // clamped to 1..10

  // Filters interleaved stereo frames in place at `sampleRate`, keeping its state between
  // calls.
  void Process(float* interleaved, int frames, int sampleRate);

 private:
  struct State {
    float x1[2] = {0, 0}, x2[2] = {0, 0}, y1[2] = {0, 0}, y2[2] = {0, 0};
  };
  float cutoff_ = 5000.0f;
  float resonanceQ_ = 1.0f;
  Fresh<State> state_;
};

}  // namespace engine
