#pragma once
// Samples frame time, memory and the interaction manager's counters into a history of at
// most 100 snapshots, shows them in the debug overlay and writes a text report.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "input/manipulation/physics/PhysicsInteractionManager.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

struct PerformanceSnapshot {
  float Timestamp = 0.0f;
  float FrameTime = 0.0f;  // milliseconds
  float FPS = 0.0f;
  std::int64_t TotalAllocatedMemory = 0;  // whole megabytes
  std::int64_t TotalReservedMemory = 0;
  std::int64_t ManagedUsedMemory = 0;  // the allocator's small-block heap
  int ActiveObjectCount = 0;
  int InteractingObjectCount = 0;
  int ActiveTouchCount = 0;
  int PhysicsStepCount = 0;

  // "[12.00s] FPS: 60.0 | Frame: 16.67ms | Objects: 3/1 | Touches: 0"
  std::string ToString() const;
};

class PhysicsPerformanceProfiler : public engine::Component {
 public:
  static constexpr std::size_t MaxSamples = 100;

  bool _enableProfiling = true;
  bool _showDebugUI = true;
  float _sampleInterval = 1.0f;
  engine::Vector2 _uiPosition{0.02f, 0.02f};
  int _fontSize = 12;

  PhysicsPerformanceProfiler() = default;
  PhysicsPerformanceProfiler(const PhysicsPerformanceProfiler& other);

  void StartProfiling();
  void StopProfiling() { _enableProfiling = false; }
  void ClearHistory() { _sampleHistory.clear(); }
  PerformanceSnapshot GetCurrentSnapshot() const { return _currentSnapshot; }
  std::vector<PerformanceSnapshot> GetSampleHistory() const { return _sampleHistory; }
  std::string GetPerformanceReport() const;
  // Writes the report to a file of that name in the persistent data folder (names that
  // would leave the folder are refused with a warning); answers whether it was written.
  bool ExportReport(const std::string& filePath) const;
  // The overlay's text, as the last GUI pass drew it.
  const std::string& DisplayText() const { return _displayText; }

  float CalculateAverageFPS() const;
  float CalculateAverageFrameTime() const;
  float GetMinFPS() const;
  float GetMaxFPS() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnGui() override;

 private:
  void SampleMetrics();
  void BuildDisplayText();

  float _lastSampleTime = 0.0f;
  PerformanceSnapshot _currentSnapshot;
  std::vector<PerformanceSnapshot> _sampleHistory;
  engine::Handle<PhysicsInteractionManager> _manager;
  std::string _displayText;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
