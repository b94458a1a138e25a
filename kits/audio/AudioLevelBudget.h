#pragma once
// Watches the audio memory of the current level (the preload manager's Gameplay group)
// against a per-level budget, every 2 s of unscaled time, and reports overruns. One per
// process ("[AudioLevelBudget]"); an integrator calls it, the game does not.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"

namespace AudioKit {

class AudioLevelBudget final : public engine::Component {
 public:
  struct LevelBudgetEntry {
    std::string levelName;
    float budgetMB = 0.0f;
    float peakUsageMB = 0.0f;
    int clipCount = 0;
  };

  static constexpr float DefaultBudgetMB = 5.0f;
  static constexpr float CheckInterval = 2.0f;

  AudioLevelBudget() = default;
  AudioLevelBudget(const AudioLevelBudget&) = delete;

  static AudioLevelBudget* Instance();

  // (level name, usage MiB, budget MiB)
  engine::Event<const std::string&, float, float>& OnBudgetExceeded() { return _onBudgetExceeded; }

  void SetLevelBudget(std::string_view levelName, float budgetMB);
  void OnLevelStart(std::string_view levelName);
  void OnLevelEnd();
  float GetPeakUsage(std::string_view levelName) const;
  std::vector<LevelBudgetEntry> GetReport() const;
  void ResetTracking();

  const std::string& CurrentLevel() const { return _currentLevel; }
  float CurrentUsageMB() const { return _currentUsageMB; }
  float CurrentBudgetMB() const { return _currentBudgetMB; }
  bool IsWithinBudget() const { return _currentUsageMB <= _currentBudgetMB; }
  float UsagePercent() const { return _currentBudgetMB > 0.0f ? _currentUsageMB / _currentBudgetMB : 0.0f; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  using LevelMap = std::vector<std::pair<std::string, float>>;  // in the order levels were first named
  static float* Find(LevelMap& map, std::string_view level);
  static const float* Find(const LevelMap& map, std::string_view level);
  // Every CheckInterval while a level is watched.
  void Track();
  void Measure();

  static inline engine::Handle<AudioLevelBudget> _instance;
  LevelMap _levelBudgets;
  LevelMap _levelPeakUsage;
  std::string _currentLevel;
  float _currentUsageMB = 0.0f;
  float _currentBudgetMB = DefaultBudgetMB;
  float _lastUpdateTime = 0.0f;
  engine::Event<const std::string&, float, float> _onBudgetExceeded;
};

}  // namespace AudioKit
