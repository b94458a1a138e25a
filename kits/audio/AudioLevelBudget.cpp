/*
 * Samples the Gameplay group's memory while a level is named, keeps the highest reading per level
 * and raises an event when the reading passes the budget. OnLevelStart picks the budget and takes
 * the first sample; OnUpdate then drives Track, which spaces out later ones. An empty
 * _currentLevel means nothing is being watched, and that is how OnLevelEnd and ResetTracking stop
 * the sampling.
 */
#include "kits/audio/AudioLevelBudget.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "kits/audio/AudioPreloadManager.h"

namespace AudioKit {

AudioLevelBudget* AudioLevelBudget::Instance() {
  if (!engine::Runtime::CurrentOrNull()) return nullptr;
  if (!_instance) {
    engine::Object& o = engine::Object::Create("[AudioLevelBudget]");
    AudioLevelBudget& created = o.AddComponent<AudioLevelBudget>();
    // OnCreate records the instance too, so this assigns only when the handle is still empty after
    // AddComponent.
    if (!_instance) _instance = engine::HandleOf(created);
  }
  return _instance.Get();
}

void AudioLevelBudget::OnCreate() {
  if (_instance && _instance.Get() != this) {
    engine::Object::Destroy(Owner());
    return;
  }
  _instance = engine::HandleOf(*this);
  Owner().KeepAcrossLoads();
}

void AudioLevelBudget::OnDestroy() {
  // A duplicate destroyed by OnCreate also ends up here and must not clear the handle of the
  // surviving instance.
  if (_instance.RawUnchecked() == this) _instance.Reset();
}

// Linear scan by exact name. The pointer aims into the vector, so a later emplace_back may
// invalidate it.
float* AudioLevelBudget::Find(LevelMap& map, std::string_view level) {
  for (auto& [name, value] : map) {
    if (name == level) return &value;
  }
  return nullptr;
}

const float* AudioLevelBudget::Find(const LevelMap& map, std::string_view level) {
  for (const auto& [name, value] : map) {
    if (name == level) return &value;
  }
  return nullptr;
}

void AudioLevelBudget::SetLevelBudget(std::string_view levelName, float budgetMB) {
  if (float* b = Find(_levelBudgets, levelName)) {
    *b = budgetMB;
  } else {
    _levelBudgets.emplace_back(std::string(levelName), budgetMB);
  }
}

void AudioLevelBudget::OnLevelStart(std::string_view levelName) {
  _currentLevel = std::string(levelName);
  const float* b = Find(_levelBudgets, levelName);
  _currentBudgetMB = b ? *b : DefaultBudgetMB;
  _lastUpdateTime = 0.0f;
  // At once, not through the throttle: a level started in the first 2 s of the process
  // would otherwise go unmeasured until then.
  Measure();
}

void AudioLevelBudget::OnLevelEnd() { _currentLevel.clear(); }

float AudioLevelBudget::GetPeakUsage(std::string_view levelName) const {
  const float* p = Find(_levelPeakUsage, levelName);
  return p ? *p : 0.0f;
}

std::vector<AudioLevelBudget::LevelBudgetEntry> AudioLevelBudget::GetReport() const {
  std::vector<LevelBudgetEntry> report;
  for (const auto& [name, budget] : _levelBudgets) report.push_back({name, budget, GetPeakUsage(name), 0});
  return report;
}

// Budgets set through SetLevelBudget survive; only peaks, the current level and the last reading
// go.
void AudioLevelBudget::ResetTracking() {
  _levelPeakUsage.clear();
  _currentLevel.clear();
  _currentUsageMB = 0.0f;
}

void AudioLevelBudget::OnUpdate() { Track(); }

void AudioLevelBudget::Track() {
  if (_currentLevel.empty()) return;
  // After a sample at 10.0 s, a frame at 11.9 s returns here and one at 12.0 s measures.
  if (engine::Time::UnscaledNow() - _lastUpdateTime < CheckInterval) return;
  Measure();
}

void AudioLevelBudget::Measure() {
  _lastUpdateTime = engine::Time::UnscaledNow();
  AudioPreloadManager* preload = AudioPreloadManager::Instance();
  _currentUsageMB = preload ? preload->GetGroupMemoryMB(PreloadGroup::Gameplay) : 0.0f;
  if (float* peak = Find(_levelPeakUsage, _currentLevel)) {
    if (_currentUsageMB > *peak) *peak = _currentUsageMB;
  } else {
    _levelPeakUsage.emplace_back(_currentLevel, _currentUsageMB);
  }
  // Strictly greater: 5.0 against a budget of 5.0 is quiet, 5.2 is reported. The event repeats at
  // each sample while usage stays above, not just on the first crossing.
  if (_currentUsageMB > _currentBudgetMB) {
    const std::string level = _currentLevel;  // a handler may end the level
    _onBudgetExceeded.InvokeCatching([](std::exception_ptr e) { engine::Log::Exception(e); }, level,
                                     _currentUsageMB, _currentBudgetMB);
  }
}

}  // namespace AudioKit
