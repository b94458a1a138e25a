#pragma once
// Per-frame rate samples in a ring, and statistics refreshed every update interval: the
// window's rate and mean frame time, its worst frame, and the ring's lowest and highest rate.

#include <vector>

namespace Ultil::Fps {

struct FpsStats {
  int Fps = 0;
  float FrameMs = 0;
  int MinFps = 0;
  int MaxFps = 0;
  float WorstFrameMs = 0;
};

class IFpsHistory {
 public:
  virtual ~IFpsHistory() = default;
  virtual int SampleCount() const = 0;
  virtual int GetSampleFromOldest(int index) const = 0;
};

class FpsSampler final : public IFpsHistory {
 public:
  FpsSampler() { _history.assign(120, 0); }
  void Configure(int historySize, float updateInterval, bool trackMinMax);
  // True when the statistics were refreshed.
  bool Tick(float unscaledDeltaTime);
  void Reset();
  const FpsStats& Stats() const { return _stats; }
  int SampleCount() const override;
  int GetSampleFromOldest(int index) const override;

 private:
  void Refresh();

  std::vector<int> _history;
  int _head = 0;
  bool _full = false;
  float _intervalTimer = 0;
  int _frameSamples = 0;
  float _timeSamples = 0;
  float _worstFrameMs = 0;
  float _updateInterval = 0.5f;
  bool _trackMinMax = true;
  FpsStats _stats;
};

// A fixed curve of 120 samples for the edit-time preview: steady near 58 with a dip.
class FpsPreviewHistory final : public IFpsHistory {
 public:
  static const FpsPreviewHistory& Instance();
  int SampleCount() const override { return 120; }
  int GetSampleFromOldest(int index) const override;
};

}  // namespace Ultil::Fps
