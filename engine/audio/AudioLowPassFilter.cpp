/*
 * Runs a second-order recursive low-pass over interleaved stereo. Coefficients are worked out anew
 * on each call, so a changed cutoff or resonance applies from the next block, while the sample
 * history carries over to keep block borders smooth.
 */
#include "engine/audio/AudioLowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void AudioLowPassFilter::SetCutoffFrequency(float hz) {
  // std::clamp would let NaN through, and one NaN coefficient would stay in the history.
  cutoff_ = std::isnan(hz) ? MaxCutoff : std::clamp(hz, MinCutoff, MaxCutoff);
}

void AudioLowPassFilter::SetResonanceQ(float q) { resonanceQ_ = std::isnan(q) ? 1.0f : std::clamp(q, 1.0f, 10.0f); }

void AudioLowPassFilter::Process(float* interleaved, int frames, int sampleRate) {
  // A cutoff at or above Nyquist cannot be built; stay just below it.
  const double fc = std::min(static_cast<double>(cutoff_), 0.45 * sampleRate);
  // At 48000 Hz the cap is 21600 Hz, so a cutoff of 22000 is lowered.
  const double w0 = 2.0 * std::numbers::pi * fc / sampleRate;
  const double alpha = std::sin(w0) / (2.0 * resonanceQ_);
  const double cosw = std::cos(w0);
  const double a0 = 1.0 + alpha;
  const auto b0 = static_cast<float>((1.0 - cosw) / 2.0 / a0);
  const auto b1 = static_cast<float>((1.0 - cosw) / a0);
  const auto b2 = b0;
  const auto a1 = static_cast<float>(-2.0 * cosw / a0);
  const auto a2 = static_cast<float>((1.0 - alpha) / a0);
  State& s = *state_;
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      float& x = interleaved[2 * i + c];
      const float y = b0 * x + b1 * s.x1[c] + b2 * s.x2[c] - a1 * s.y1[c] - a2 * s.y2[c];
      // Older samples shift first, and x is saved before y overwrites it in the buffer.
      s.x2[c] = s.x1[c];
      s.x1[c] = x;
      s.y2[c] = s.y1[c];
      s.y1[c] = y;
      x = y;
    }
  }
}

}  // namespace engine
