#pragma once
// Sample scene components for the key-value side: values of many types, whole records,
// lists of pairs, batched writes, loads into existing objects, compressed saves; and a
// racing game's lap records, ghost bytes and leaderboard through the static facade.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"

namespace CoreModules::SaveLoadSystem::Samples::DataTypes {

class DataTypesSaveSample final : public engine::Component {
 public:
  enum class Difficulty : std::int32_t { Easy = 0, Normal = 1, Hard = 2 };
  struct StatPair {
    std::string key;
    std::int32_t value = 0;
  };
  struct PlayerData {
    std::int32_t level = 1;
    float hp = 100.0f;
    bool tutorialDone = false;
    std::string playerName = "Hero";
    Difficulty difficulty = Difficulty::Normal;
    engine::Vector3 position;
    engine::Color tint{1, 1, 1, 1};
    std::vector<std::int32_t> inventory;
    std::vector<std::int32_t> highScores;
    std::vector<StatPair> stats;
  };
  struct Wrapper {
    std::vector<StatPair> items;
  };

  void Clear();

 protected:
  void OnStart() override;
};

QV_REFLECT(DataTypesSaveSample::StatPair, key, value)
QV_REFLECT(DataTypesSaveSample::PlayerData, level, hp, tutorialDone, playerName, difficulty, position, tint, inventory,
           highScores, stats)
QV_REFLECT(DataTypesSaveSample::Wrapper, items)

}  // namespace CoreModules::SaveLoadSystem::Samples::DataTypes

namespace CoreModules::SaveLoadSystem::Samples::Racing {

class RacingSample final : public engine::Component {
 public:
  struct TrackRecord {
    std::string track;
    float bestSeconds = std::numeric_limits<float>::max();
  };
  struct Records {
    std::vector<TrackRecord> tracks;
  };

  void SubmitLap(const std::string& track, float seconds);
  void Clear();
  static std::vector<std::uint8_t> FakeGhost(int length);

 protected:
  void OnStart() override;
};

QV_REFLECT(RacingSample::TrackRecord, track, bestSeconds)
QV_REFLECT(RacingSample::Records, tracks)

}  // namespace CoreModules::SaveLoadSystem::Samples::Racing
