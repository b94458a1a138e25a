/*
 * Turns frame times into a ring of whole-number rates and a set of running totals. Tick feeds both
 * and, once the interval has passed, has Refresh publish the statistics and clear the totals. The
 * ring survives a refresh, so the low and high come from its stored history while the average
 * covers one interval.
 */
#include "ui/framework/fps/FpsSampler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Maths.h"

namespace Ultil::Fps {

void FpsSampler::Configure(int historySize, float updateInterval, bool trackMinMax) {
  const int size = std::max(1, historySize);
  // The write position fits one ring size only, so a new size drops the samples; an unchanged size
  // keeps them, so configuring before every tick is harmless.
  if (static_cast<int>(_history.size()) != size) {
    _history.assign(static_cast<std::size_t>(size), 0);
    Reset();
  }
  _updateInterval = std::max(0.01f, updateInterval);
  _trackMinMax = trackMinMax;
}

bool FpsSampler::Tick(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(dt > 0.0f)) return false;
  ++_frameSamples;
  _timeSamples += dt;
  _intervalTimer += dt;
  _worstFrameMs = std::max(_worstFrameMs, dt * 1000.0f);
  _history[static_cast<std::size_t>(_head)] = engine::RoundToInt(1.0f / dt);
  if (++_head >= static_cast<int>(_history.size())) {
    _head = 0;
    _full = true;
  }
  if (_intervalTimer >= _updateInterval) {
    _intervalTimer = 0;
    Refresh();
    return true;
  }
  return false;
}

void FpsSampler::Refresh() {
  if (_frameSamples > 0 && _timeSamples > 0) {
    // Frames over time, not a mean of rates: frames of 10 ms and 30 ms give 2 / 0.04 = 50, where
    // averaging 100 and 33 would give about 67.
    _stats.Fps = engine::RoundToInt(static_cast<float>(_frameSamples) / _timeSamples);
    _stats.FrameMs = _timeSamples / static_cast<float>(_frameSamples) * 1000.0f;
  } else {
    _stats.Fps = 0;
    _stats.FrameMs = 0;
  }
  _stats.WorstFrameMs = _worstFrameMs;
  const int n = SampleCount();
  if (_trackMinMax && n > 0) {
    int lo = _history[0], hi = _history[0];
    for (int i = 0; i < n; ++i) {
      lo = std::min(lo, _history[static_cast<std::size_t>(i)]);
      hi = std::max(hi, _history[static_cast<std::size_t>(i)]);
    }
    _stats.MinFps = lo;
    _stats.MaxFps = hi;
  }
  _frameSamples = 0;
  _timeSamples = 0;
  _worstFrameMs = 0;
}

void FpsSampler::Reset() {
  std::fill(_history.begin(), _history.end(), 0);
  _head = 0;
  _full = false;
  _intervalTimer = 0;
  _frameSamples = 0;
  _timeSamples = 0;
  _worstFrameMs = 0;
  _stats = {};
}

int FpsSampler::SampleCount() const { return _full ? static_cast<int>(_history.size()) : _head; }

int FpsSampler::GetSampleFromOldest(int index) const {
  const int n = SampleCount();
  if (n == 0) return 0;
  const int i = std::clamp(index, 0, n - 1);
  // Once full, the next slot to overwrite holds the oldest sample: with size 4 and head 1, index 3
  // reads slot (1 + 3) % 4 = 0.
  const int start = _full ? _head : 0;
  return _history[static_cast<std::size_t>((start + i) % static_cast<int>(_history.size()))];
}

const FpsPreviewHistory& FpsPreviewHistory::Instance() {
  static const FpsPreviewHistory instance;
  return instance;
}

int FpsPreviewHistory::GetSampleFromOldest(int index) const {
  const float t = static_cast<float>(std::clamp(index, 0, 119)) / 119.0f;
  const float d = 12.0f * (t - 0.7f);
  const float v = 58.0f + 3.0f * std::sin(14.0f * t) - 36.0f * std::exp(-(d * d));
  return std::clamp(engine::RoundToInt(v), 8, 120);
}

}  // namespace Ultil::Fps
