/*
 * Declares engine components that pair plain record structs with a save manager, plus a definition
 * asset that holds puzzle level rules. The engine drives the components through their protected
 * hooks, and the public methods are meant to be called after the first frame has run. Some
 * components keep their record by value; others hold iSaveable objects that turn live fields into
 * a boxed record and back. The QV_REFLECT lists at the end tie each record to its fields, so a
 * change to a record has to be made in both places.
 */
#pragma once
// Sample scene components for game genres, each over a SaveManager. Each does its work in
// its first frame (OnStart) and logs its progress; public operations serve the scene's
// buttons. Every load's status is checked before its fields are used: a load that gives
// nothing (missing, damaged, rolled back) starts from a new record.
//
// Secret settings (the basic sample's XOR key, the action sample's pepper) are fields the
// integrator sets in the scene; left empty they fall back to the kit's configured key and
// pepper (the SaveKitSettings asset). No key is written in code.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "kits/save/SaveManager.h"
#include "kits/save/autosave/AutoSaveBehaviour.h"
#include "kits/save/iSaveable.h"

namespace CoreModules::SaveLoadSystem::Samples {

class SaveLoadSampleUsage final : public engine::Component {
 public:
  struct PlayerData {
    std::int32_t level = 1;
    std::int32_t gold = 0;
    engine::Vector3 lastPosition;
  };
  // The live HighScore and the State record are separate values: only CaptureState and
  // RestoreState carry the number between them.
  class ScoreKeeper final : public iSaveable {
   public:
    struct State {
      std::int32_t highScore = 0;
    };
    std::int32_t HighScore = 0;
    std::string SaveKey() const override { return "score"; }
    // The caller owns the returned box, while RestoreState only borrows the one it is given.
    std::unique_ptr<engine::RecordBox> CaptureState() override;
    void RestoreState(const engine::RecordBox* state) override;
  };

  std::string xorKey;  // 8 ASCII characters, set in the scene

  void DeleteSaves();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<SaveManager> _manager;
  // Held by value, so a pointer or reference to it dangles once the component is destroyed.
  ScoreKeeper _score;
  // The number has no meaning, only the lifetime does: a std::weak_ptr taken from this expires
  // with the component as long as nobody holds another shared copy, so a late callback can tell
  // that the component is gone.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace CoreModules::SaveLoadSystem::Samples

namespace CoreModules::SaveLoadSystem::Samples::Strategy {
class StrategySimSample final : public engine::Component {
 public:
  struct Building {
    std::string id;
    std::int32_t level = 1;
    std::int32_t x = 0;
    std::int32_t y = 0;
  };
  struct WorldState {
    std::int32_t gold = 100;
    // Ticks are 100 ns, ten million to a second, so 32 bits would overflow after about 214
    // seconds.
    std::int64_t lastSaveUtcTicks = 0;
    std::vector<Building> buildings;
  };
  static constexpr std::int32_t GoldPerSecond = 2;
  void Clear();

 protected:
  void OnStart() override;
};
}  // namespace CoreModules::SaveLoadSystem::Samples::Strategy

namespace CoreModules::SaveLoadSystem::Samples::Roguelike {
class RoguelikeSample final : public engine::Component {
 public:
  struct MetaState {
    std::int32_t totalRuns = 0;
    std::int32_t shards = 0;
    std::vector<std::string> unlocked;
  };
  struct RunState {
    std::int32_t seed = 0;
    std::int32_t floor = 1;
    std::int32_t hp = 100;
    std::vector<std::string> deck;
  };
  void Die(const RunState& run);
  void Clear();

 protected:
  void OnStart() override;

 private:
  // Returned by value, so the caller's copy keeps the manager alive for as long as it is held.
  std::shared_ptr<SaveManager> Manager();
  std::shared_ptr<SaveManager> _manager;
};
}  // namespace CoreModules::SaveLoadSystem::Samples::Roguelike

namespace CoreModules::SaveLoadSystem::Samples::Puzzle {
class PuzzleLevelTable final : public SaveDefinitionBase {
 public:
  std::int32_t totalLevels = 30;
  // Keep these ascending, because the position of the last threshold reached decides the stars. A
  // score of 250 reaches 100 and 200, so the last index is 1 and the result is 2; a score of 50
  // reaches none and gives 0.
  std::vector<std::int32_t> starThresholds{100, 200, 300};
  // 1 + the index of the last threshold reached, 0 when none.
  std::int32_t StarsFor(std::int32_t score) const;
};
class PuzzleSaveSample final : public engine::Component {
 public:
  struct PuzzleSaveData {
    std::int32_t highestUnlocked = 1;
    // Empty in a new record, so a level index has to be checked against the size before it is
    // used.
    std::vector<std::int32_t> starsPerLevel;
  };
  static constexpr const char* Slot = "puzzle";
  // Set this before the first frame. The runner adds the component to an inactive object, assigns
  // the table and only then activates it; without a table the sample just reports that.
  std::shared_ptr<PuzzleLevelTable> levelTable;

  void CompleteLevel(std::int32_t levelIndex, std::int32_t score);
  const PuzzleSaveData& Data() const { return _data; }

 protected:
  void OnStart() override;

 private:
  std::shared_ptr<SaveManager> _manager;
  PuzzleSaveData _data;
};
}  // namespace CoreModules::SaveLoadSystem::Samples::Puzzle

namespace CoreModules::SaveLoadSystem::Samples::Idle {
class IdleSaveSample final : public engine::Component {
 public:
  struct IdleSaveData {
    double gold = 0.0;
    double goldPerSecond = 1.0;
    // Zero is the start of year 1 on this scale, so an absence reckoned from a new record's zero
    // would span some two thousand years.
    std::int64_t lastSeenUtcTicks = 0;
  };
  static constexpr const char* Slot = "idle";
  // In hours, unlike the other times here. At the default rate of 1.0, eight hours are worth
  // 28,800 gold, against 72,000 for the 20 hours the runner lets pass.
  float maxOfflineHours = 8.0f;
  float autoSaveSeconds = 15.0f;
  const IdleSaveData& Data() const { return _data; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  // Mobile systems may end a paused application without any quit call, so quitting alone can't be
  // relied on as the moment to save.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void Persist();
  std::shared_ptr<SaveManager> _manager;
  IdleSaveData _data;
  float _timer = 0.0f;
};
}  // namespace CoreModules::SaveLoadSystem::Samples::Idle

namespace CoreModules::SaveLoadSystem::Samples::Casual {
class CasualSaveSample final : public engine::Component {
 public:
  struct CasualSaveData {
    std::int32_t highScore = 0;
    std::int32_t coins = 0;
    bool musicOn = true;
    bool sfxOn = true;
  };
  static constexpr const char* Slot = "casual";
  void OnRunFinished(std::int32_t score, std::int32_t coinsEarned);
  void ToggleMusic(bool on);
  void ToggleSfx(bool on);

 protected:
  void OnStart() override;

 private:
  std::shared_ptr<SaveManager> _manager;
  CasualSaveData _data;
};
}  // namespace CoreModules::SaveLoadSystem::Samples::Casual

namespace CoreModules::SaveLoadSystem::Samples::Action {
class ActionSaveSample final : public engine::Component {
 public:
  // A new stat has to be added to the live fields, to State, to both conversion methods and to the
  // QV_REFLECT list, or it is lost between saving and loading.
  class PlayerStats final : public iSaveable {
   public:
    struct State {
      std::int32_t hp = 100;
      std::int32_t level = 1;
      float x = 0, y = 0, z = 0;
    };
    std::int32_t hp = 100;
    std::int32_t level = 1;
    float x = 0, y = 0, z = 0;
    std::string SaveKey() const override { return "player"; }
    std::unique_ptr<engine::RecordBox> CaptureState() override;
    void RestoreState(const engine::RecordBox* state) override;
  };
  class Inventory final : public iSaveable {
   public:
    // Has its own vector, so clearing the live items after a capture leaves the captured list as
    // it was.
    struct State {
      std::vector<std::string> items;
    };
    std::vector<std::string> items;
    std::string SaveKey() const override { return "inventory"; }
    std::unique_ptr<engine::RecordBox> CaptureState() override;
    void RestoreState(const engine::RecordBox* state) override;
  };

  std::string pepper;  // 17 ASCII characters, set in the scene

  void SaveCheckpoint(const std::string& slot);
  void LoadCheckpoint(const std::string& slot);
  void ListSaves();
  // Gives out the live object, not a copy: the runner sets hp to 1 through it after saving "cp1",
  // then loads that checkpoint.
  PlayerStats& Stats() { return _stats; }
  Inventory& Items() { return _inventory; }

 protected:
  void OnStart() override;

 private:
  std::shared_ptr<SaveManager> _manager;
  PlayerStats _stats;
  Inventory _inventory;
};
}  // namespace CoreModules::SaveLoadSystem::Samples::Action

namespace CoreModules::SaveLoadSystem::Samples {
// Written at namespace scope after the classes, so the records must be complete and public here.
QV_REFLECT(SaveLoadSampleUsage::PlayerData, level, gold, lastPosition)
QV_REFLECT(SaveLoadSampleUsage::ScoreKeeper::State, highScore)
}  // namespace CoreModules::SaveLoadSystem::Samples
namespace CoreModules::SaveLoadSystem::Samples::Strategy {
// Building is listed before WorldState, which holds a vector of them.
QV_REFLECT(StrategySimSample::Building, id, level, x, y)
QV_REFLECT(StrategySimSample::WorldState, gold, lastSaveUtcTicks, buildings)
}  // namespace CoreModules::SaveLoadSystem::Samples::Strategy
namespace CoreModules::SaveLoadSystem::Samples::Roguelike {
QV_REFLECT(RoguelikeSample::MetaState, totalRuns, shards, unlocked)
QV_REFLECT(RoguelikeSample::RunState, seed, floor, hp, deck)
}  // namespace CoreModules::SaveLoadSystem::Samples::Roguelike
namespace CoreModules::SaveLoadSystem::Samples::Puzzle {
QV_REFLECT(PuzzleSaveSample::PuzzleSaveData, highestUnlocked, starsPerLevel)
}  // namespace CoreModules::SaveLoadSystem::Samples::Puzzle
namespace CoreModules::SaveLoadSystem::Samples::Idle {
QV_REFLECT(IdleSaveSample::IdleSaveData, gold, goldPerSecond, lastSeenUtcTicks)
}  // namespace CoreModules::SaveLoadSystem::Samples::Idle
namespace CoreModules::SaveLoadSystem::Samples::Casual {
QV_REFLECT(CasualSaveSample::CasualSaveData, highScore, coins, musicOn, sfxOn)
}  // namespace CoreModules::SaveLoadSystem::Samples::Casual
namespace CoreModules::SaveLoadSystem::Samples::Action {
QV_REFLECT(ActionSaveSample::PlayerStats::State, hp, level, x, y, z)
QV_REFLECT(ActionSaveSample::Inventory::State, items)
}  // namespace CoreModules::SaveLoadSystem::Samples::Action
