/*
 * Takes a timed snapshot of frame rate, memory and interaction counts, and turns the snapshots
 * into overlay text and a report. OnUpdate decides when a sample is due, and SampleMetrics stores
 * it both as the current snapshot and at the end of the history. The overlay and report read the
 * current snapshot for momentary values and the history for averages and extremes. OnStart must
 * run before the interaction counts can be filled in, as it obtains the manager they come from.
 */
#include "input/manipulation/physics/PhysicsPerformanceProfiler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "engine/files/PersistentData.h"
#include "engine/format/Format.h"
#include "engine/gui/Gui.h"
#include "engine/math/Rect.h"
#include "engine/memory/MemoryCounters.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

std::string PerformanceSnapshot::ToString() const {
  return engine::Format("[{0:F2}s] FPS: {1:F1} | Frame: {2:F2}ms | Objects: {3}/{4} | Touches: {5}", Timestamp, FPS,
                        FrameTime, ActiveObjectCount, InteractingObjectCount, ActiveTouchCount);
}

// Copies the settings only. The history, current snapshot, text, sample time and manager handle
// start fresh, so a copy gathers its own samples. A new setting must be added to this list or
// copies will fall back to its default.
PhysicsPerformanceProfiler::PhysicsPerformanceProfiler(const PhysicsPerformanceProfiler& other)
    : engine::Component(other),
      _enableProfiling(other._enableProfiling),
      _showDebugUI(other._showDebugUI),
      _sampleInterval(other._sampleInterval),
      _uiPosition(other._uiPosition),
      _fontSize(other._fontSize) {}

void PhysicsPerformanceProfiler::OnStart() {
  _manager = engine::HandleOf(PhysicsInteractionManager::Install());  // the runtime's, made when it has none
  // One slot more than the limit, because a sample is appended before the oldest is removed: the
  // vector briefly holds 101 entries without reallocating.
  _sampleHistory.reserve(MaxSamples + 1);
  _displayText.reserve(500);
}

void PhysicsPerformanceProfiler::StartProfiling() {
  _enableProfiling = true;
  _sampleHistory.clear();
  // Starts the wait anew, so the first sample comes a full interval after this call. The current
  // snapshot keeps its old values until then.
  _lastSampleTime = engine::Time::Now();
}

void PhysicsPerformanceProfiler::OnUpdate() {
  if (!_enableProfiling) return;
  const float now = engine::Time::Now();
  // The interval is a minimum, checked once per frame. With 1.0 s and a last sample at 10.00, a
  // frame at 10.99 is skipped and one at 11.01 samples; the next is then due from 12.01.
  if (now - _lastSampleTime < _sampleInterval) return;
  SampleMetrics();
  _lastSampleTime = now;
}

void PhysicsPerformanceProfiler::SampleMetrics() {
  PerformanceSnapshot s;
  // Rates describe the single frame in which the sample falls, not the whole interval. A delta of
  // 0.02 s gives 20 ms and 50 FPS.
  const float dt = engine::Time::DeltaTime();
  s.Timestamp = engine::Time::Now();
  s.FrameTime = dt * 1000.0f;
  s.FPS = dt > 0.0f ? 1.0f / dt : 0.0f;  // a stopped clock has no rate
  const engine::MemoryReading memory = engine::MemoryCounters::Read();
  s.TotalAllocatedMemory = engine::MemoryCounters::ToMegabytes(memory.allocatedBytes);
  s.TotalReservedMemory = engine::MemoryCounters::ToMegabytes(memory.reservedBytes);
  s.ManagedUsedMemory = engine::MemoryCounters::ToMegabytes(memory.heapUsedBytes);
  // Without a live manager the three counts stay at their default of 0.
  if (const PhysicsInteractionManager* m = _manager.Get()) {
    s.ActiveObjectCount = m->ActiveObjectCount();
    s.InteractingObjectCount = m->InteractingObjectCount();
    s.ActiveTouchCount = m->ActiveTouchCount();
  }
  const float fixed = engine::Time::FixedDeltaTime();
  // Derived from the frame's length rather than counted, and truncated: 0.05 s over a 0.02 s step
  // gives 2, and a frame shorter than one step gives 0.
  s.PhysicsStepCount = fixed > 0.0f ? static_cast<int>(dt / fixed) : 0;
  _currentSnapshot = s;
  _sampleHistory.push_back(s);
  // Removing from the front keeps the history in order from oldest to newest.
  if (_sampleHistory.size() > MaxSamples) _sampleHistory.erase(_sampleHistory.begin());
}

// Averages the rates themselves, so the result is not the inverse of the average frame time:
// samples of 50 and 100 FPS give 75, while their 20 ms and 10 ms average 15 ms, about 66.7 FPS.
float PhysicsPerformanceProfiler::CalculateAverageFPS() const {
  if (_sampleHistory.empty()) return 0.0f;
  float sum = 0.0f;
  for (const auto& s : _sampleHistory) sum += s.FPS;
  return sum / static_cast<float>(_sampleHistory.size());
}

float PhysicsPerformanceProfiler::CalculateAverageFrameTime() const {
  if (_sampleHistory.empty()) return 0.0f;
  float sum = 0.0f;
  for (const auto& s : _sampleHistory) sum += s.FrameTime;
  return sum / static_cast<float>(_sampleHistory.size());
}

float PhysicsPerformanceProfiler::GetMinFPS() const {
  if (_sampleHistory.empty()) return 0.0f;
  // Starts from a real sample, since starting from 0 would always win. A sample taken with a
  // stopped clock counts as 0 and becomes the minimum.
  float best = _sampleHistory.front().FPS;
  for (const auto& s : _sampleHistory) best = std::min(best, s.FPS);
  return best;
}

float PhysicsPerformanceProfiler::GetMaxFPS() const {
  // Sampled rates are never negative, so 0 works as the start and is also the answer for an empty
  // history.
  float best = 0.0f;
  for (const auto& s : _sampleHistory) best = std::max(best, s.FPS);
  return best;
}

void PhysicsPerformanceProfiler::BuildDisplayText() {
  const PerformanceSnapshot& s = _currentSnapshot;
  std::string& t = _displayText;
  t.clear();
  t += "=== PHYSICS PERFORMANCE PROFILER ===\n\n";
  t += engine::Format("FPS: {0:F1}\n", s.FPS);
  t += engine::Format("Frame Time: {0:F2} ms\n", s.FrameTime);
  t += engine::Format("Physics Steps: {0}\n\n", s.PhysicsStepCount);
  t += engine::Format("Total Allocated: {0} MB\n", s.TotalAllocatedMemory);
  t += engine::Format("Total Reserved: {0} MB\n", s.TotalReservedMemory);
  t += engine::Format("Heap Used: {0} MB\n\n", s.ManagedUsedMemory);
  t += engine::Format("Active Objects: {0}\n", s.ActiveObjectCount);
  t += engine::Format("Interacting: {0}\n", s.InteractingObjectCount);
  t += engine::Format("Active Touches: {0}", s.ActiveTouchCount);
  // With a single sample the averages would only repeat the values above, so they appear from the
  // second on.
  if (_sampleHistory.size() >= 2) {
    t += engine::Format("\n\nAvg FPS: {0:F1} ({1} samples)\n", CalculateAverageFPS(), _sampleHistory.size());
    t += engine::Format("Avg Frame Time: {0:F2} ms", CalculateAverageFrameTime());
  }
}

void PhysicsPerformanceProfiler::OnGui() {
  // Stopping profiling hides the overlay too; the text from the last drawn pass remains readable.
  if (!_showDebugUI || !_enableProfiling) return;
  BuildDisplayText();
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  // The position is a fraction of the screen, while sizes are in pixels. At 0.02 on a 1920-pixel
  // width the label starts at 38.4 and the box at 33.4, leaving a 5-pixel margin on each side.
  engine::Gui::Box(engine::Rect(_uiPosition.x * w - 5.0f, _uiPosition.y * h - 5.0f, 350.0f, 250.0f));
  engine::Gui::Label(engine::Rect(_uiPosition.x * w, _uiPosition.y * h, 340.0f, 240.0f), _displayText,
                     engine::Color::white(), static_cast<float>(_fontSize));
}

// Statistics come from the history and the rest from the current snapshot, so after ClearHistory
// the statistics read 0 while the state and memory lines keep the last sampled values.
std::string PhysicsPerformanceProfiler::GetPerformanceReport() const {
  std::string r;
  r += "=== PHYSICS PERFORMANCE REPORT ===\n\n";
  r += engine::Format("Sample Count: {0}\n", _sampleHistory.size());
  r += engine::Format("Sample Interval: {0}s\n\n", _sampleInterval);
  r += "FPS Statistics:\n";
  r += engine::Format("  Average: {0:F2}\n", CalculateAverageFPS());
  r += engine::Format("  Min: {0:F2}\n", GetMinFPS());
  r += engine::Format("  Max: {0:F2}\n\n", GetMaxFPS());
  r += "Frame Time Statistics:\n";
  r += engine::Format("  Average: {0:F2} ms\n\n", CalculateAverageFrameTime());
  r += "Current State:\n";
  r += engine::Format("  Active Objects: {0}\n", _currentSnapshot.ActiveObjectCount);
  r += engine::Format("  Interacting Objects: {0}\n", _currentSnapshot.InteractingObjectCount);
  r += engine::Format("  Active Touches: {0}\n\n", _currentSnapshot.ActiveTouchCount);
  r += "Memory:\n";
  r += engine::Format("  Total Allocated: {0} MB\n", _currentSnapshot.TotalAllocatedMemory);
  r += engine::Format("  Heap Used: {0} MB", _currentSnapshot.ManagedUsedMemory);
  return r;
}

bool PhysicsPerformanceProfiler::ExportReport(const std::string& filePath) const {
  if (engine::PersistentData::WriteTextAtomic(filePath, GetPerformanceReport())) return true;
  InputManagerSystemLog::Warning("[PhysicsPerformanceProfiler] The report could not be written to " + filePath + ".",
                                 this);
  return false;
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
