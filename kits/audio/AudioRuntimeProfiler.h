/*
 * Holds the profiler's state and the two record types it collects. Callers start it with a
 * registry, report sounds through LogPlayEvent and read the results back. The getters return
 * stored figures that move only with snapshots, logged events and window resets, so calling them
 * measures nothing.
 */
#pragma once
// A developer tool: while profiling, samples once a second how much memory the registry's
// clips take and how many sources play, counts logged sound events (with a per-second peak),
// keeps bounded histories, warns near a 25 MB budget and exports a JSON report. One per
// process ("[AudioRuntimeProfiler]").

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "kits/audio/AudioRegistry.h"

namespace AudioKit {

struct AudioEventLogEntry {
  float timestamp = 0.0f;
  std::string eventId;
  std::string callerInfo;
  // Entries with false still count in the play frequency, but not in plays per second.
  bool wasPlayed = false;
};

struct MemorySnapshot {
  float timestamp = 0.0f;
  float sfxMemoryMB = 0.0f;
  float bgmMemoryMB = 0.0f;
  float totalMemoryMB = 0.0f;
  int activeSourceCount = 0;
  int poolUtilization = 0;  // percent
};

class AudioRuntimeProfiler final : public engine::Component {
 public:
  static constexpr int MAX_LOG_SIZE = 200;
  static constexpr int MAX_SNAPSHOTS = 300;
  // The warning starts above 0.9 of this, which is 22.5 MB.
  static constexpr float MemoryBudgetMB = 25.0f;

  AudioRuntimeProfiler() = default;
  AudioRuntimeProfiler(const AudioRuntimeProfiler&) = delete;

  static AudioRuntimeProfiler* Instance();

  void StartProfiling(std::shared_ptr<AudioRegistry> registry);
  // Only stops the gathering; the registry reference and the collected data are kept.
  void StopProfiling() { _isProfiling = false; }
  void LogPlayEvent(std::string_view eventId, bool wasPlayed, std::string_view callerInfo = "");
  std::vector<AudioEventLogEntry> GetEventLog(int count = 50) const;
  std::vector<std::pair<std::string, int>> GetPlayFrequency(int topN = 20) const;
  std::string ExportReport() const;
  void ClearData();

  bool IsProfiling() const { return _isProfiling; }
  float TotalAudioMemoryMB() const { return _currentSfxMemoryMB + _currentBgmMemoryMB; }
  float SfxMemoryMB() const { return _currentSfxMemoryMB; }
  float BgmMemoryMB() const { return _currentBgmMemoryMB; }
  // Plays so far in the open window, so it falls back to 0 about once a second while profiling;
  // the peak takes it in only when the window closes.
  int PlaysPerSecond() const { return _playsThisSecond; }
  int PeakPlaysPerSecond() const { return _peakPlaysPerSecond; }
  int EventLogCount() const { return static_cast<int>(_eventLog.size()); }
  // The span views the vector itself, so the next snapshot or ClearData can invalidate it.
  std::span<const MemorySnapshot> MemoryHistory() const { return _memorySnapshots; }

  // Carries the total in MB. A snapshot over budget raises OnMemoryExceeded instead, never both.
  engine::Event<float>& OnMemoryWarning() { return _onMemoryWarning; }
  engine::Event<float>& OnMemoryExceeded() { return _onMemoryExceeded; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void TakeSnapshot();
  void MeasureMemory();

  static inline engine::Handle<AudioRuntimeProfiler> _instance;
  std::shared_ptr<AudioRegistry> _registry;
  bool _isProfiling = false;
  float _profilingStartTime = 0.0f;
  std::vector<AudioEventLogEntry> _eventLog;
  std::vector<MemorySnapshot> _memorySnapshots;
  float _lastSnapshotTime = 0.0f;
  std::vector<std::pair<std::string, int>> _playFrequency;  // in the order ids first appeared
  float _currentSfxMemoryMB = 0.0f;
  float _currentBgmMemoryMB = 0.0f;
  int _playsThisSecond = 0;
  float _lastPlayCountResetTime = 0.0f;
  int _peakPlaysPerSecond = 0;
  engine::Event<float> _onMemoryWarning;
  engine::Event<float> _onMemoryExceeded;
};

}  // namespace AudioKit
