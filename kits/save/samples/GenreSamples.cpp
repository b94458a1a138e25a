/*
 * Shows one save setup per kind of game, each a scene component over PlayerPrefsStorage with its
 * own mix of serializer, encryption and storage decorators. Most load a whole record at start,
 * fall back to defaults when the result is not Ok or holds no value, and write the record back
 * after a change. The basic and action samples also register saveables, which SaveAll captures
 * into one slot and LoadAll restores. Where a manager is kept as a member, it is created on start
 * or on first use, so methods that can run earlier test it for null.
 */
#include "kits/save/samples/GenreSamples.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/format/DateTime.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "kits/save/AesEncryptionProvider.h"
#include "kits/save/BackupStorageDecorator.h"
#include "kits/save/CompressedSerializer.h"
#include "kits/save/JsonSaveSerializer.h"
#include "kits/save/KeyProviders.h"
#include "kits/save/PlayerPrefsStorage.h"
#include "kits/save/QuotaStorageDecorator.h"
#include "kits/save/SaveClock.h"
#include "kits/save/SaveConstants.h"
#include "kits/save/SaveEvents.h"
#include "kits/save/XorEncryptionProvider.h"

namespace CoreModules::SaveLoadSystem::Samples {

namespace {
// Passes no serializer and no encryption provider, and asks for the checksum alone. Callers that
// need a setting kept between calls must hold on to the returned manager.
std::shared_ptr<SaveManager> DefaultManager() {
  return std::make_shared<SaveManager>(std::make_shared<PlayerPrefsStorage>(), nullptr, nullptr,
                                       SaveProtection::Checksum);
}
// Ticks are 100 ns. A double keeps fractions in the divisions below: 25,000,000 ticks give 2.5 s.
constexpr double TicksPerSecond = 1e7;
}  // namespace

// ---- the basic sample

std::unique_ptr<engine::RecordBox> SaveLoadSampleUsage::ScoreKeeper::CaptureState() {
  return MakeSaveState(State{HighScore});
}

void SaveLoadSampleUsage::ScoreKeeper::RestoreState(const engine::RecordBox* state) {
  // A null state, or one that As does not yield as this record, leaves the current score alone.
  if (const State* s = state ? state->As<State>() : nullptr) HighScore = s->highScore;
}

void SaveLoadSampleUsage::OnStart() {
  // Must come before LoadAll below, which rebuilds the state through this registry.
  engine::TypeRegistry::Shared().Register<ScoreKeeper::State>();
  // An empty field falls back to the kit's configured key. Changing the key later leaves existing
  // saves enciphered under the former one.
  const std::string key = xorKey.empty() ? SaveConstants::DefaultXorKey() : xorKey;
  _manager = std::make_shared<SaveManager>(std::make_shared<PlayerPrefsStorage>(),
                                           std::make_shared<JsonSaveSerializer>(true),
                                           std::make_shared<XorEncryptionProvider>(key),
                                           SaveProtection::Checksum | SaveProtection::Encryption);
  // The save events are static and outlive this component. Both handlers are bound to this token,
  // which OnDestroy drops, so they lapse with the component without being removed one by one.
  std::weak_ptr<int> alive = _alive;
  SaveEvents::AfterSave().Add(engine::Action<const SaveResult&>::WithLiveness(
      alive, [](const SaveResult& r) { engine::Log::Info("[Sample] AfterSave: " + r.ToString()); }));
  SaveEvents::Tampered().Add(engine::Action<const std::string&>::WithLiveness(
      alive, [](const std::string& slot) { engine::Log::Warning("[Sample] Save bị sửa: " + slot); }));

  _manager->Save(PlayerData{5, 250, engine::Vector3(1, 2, 3)}, "slot1");
  SaveResult loaded;
  const auto data = _manager->Load<std::optional<PlayerData>>("slot1", loaded);
  if (loaded.Ok() && data) {
    engine::Log::Info(engine::Format("[Sample] Loaded level={0} gold={1} pos={2}", data->level, data->gold,
                                     data->lastPosition));
  } else {
    engine::Log::Warning("[Sample] Load 'slot1': " + loaded.ToString());
  }
  _score.HighScore = 9000;
  // The registry stores only the pointer, so _score must outlive its registration.
  _manager->Registry().Register(&_score);
  _manager->SaveAll("profile");
  // Cleared on purpose between saving and loading: a logged 9000 can then only come from the
  // "profile" slot.
  _score.HighScore = 0;
  _manager->LoadAll("profile");
  engine::Log::Info("[Sample] Restored HighScore = " + std::to_string(_score.HighScore));
  for (const SaveSlotInfo& info : _manager->ListSlots()) {
    engine::Log::Info(engine::Format("[Sample] Slot '{0}' v{1} @ {2:u} writes={3}", info.Slot(), info.Version(),
                                     info.SavedAtUtc(), info.WriteCount()));
  }
}

// Expires the weak pointers held by the event handlers.
void SaveLoadSampleUsage::OnDestroy() { _alive.reset(); }

void SaveLoadSampleUsage::DeleteSaves() {
  if (_manager) {
    _manager->Delete("slot1");
    _manager->Delete("profile");
  }
  engine::Log::Info("[Sample] Đã xoá save demo.");
}

}  // namespace CoreModules::SaveLoadSystem::Samples

namespace CoreModules::SaveLoadSystem::Samples::Strategy {

namespace {
// The backup decorator is outermost, so the copies it writes pass through the quota decorator as
// well. OnStart and Clear both build this same stack, so the slot is deleted through the layers
// that wrote it.
std::shared_ptr<SaveManager> CityManager() {
  auto storage = std::make_shared<BackupStorageDecorator>(
      std::make_shared<QuotaStorageDecorator>(std::make_shared<PlayerPrefsStorage>(), 700000, true), 1);
  return std::make_shared<SaveManager>(
      storage, std::make_shared<CompressedSerializer>(std::make_shared<JsonSaveSerializer>(false), 1024), nullptr,
      SaveProtection::Checksum);
}
}  // namespace

void StrategySimSample::OnStart() {
  auto manager = CityManager();
  SaveResult result;
  auto world = manager->Load<std::optional<WorldState>>("city", result);
  // Read once and used for creation, elapsed time and the new stamp. A world created now therefore
  // has 0 s elapsed and gains nothing.
  const std::int64_t now = SaveClock::UtcNowTicks();
  if (!result.Ok() || !world) {
    world.emplace();
    // Index 57 gives "farm_57" with 3, 17 and 2: the first number cycles from 1 to 5, the other
    // two walk a grid of 20 by 10.
    for (int i = 0; i < 200; ++i) world->buildings.push_back({"farm_" + std::to_string(i), i % 5 + 1, i % 20, i / 20});
    world->lastSaveUtcTicks = now;
    manager->Save(*world, "city");
    engine::Log::Info(engine::Format("[Strategy] Tạo thế giới mới: {0} công trình.", world->buildings.size()));
  }
  const double seconds = static_cast<double>(now - world->lastSaveUtcTicks) / TicksPerSecond;
  // A clock set back makes seconds negative and pays nothing. Fractions of a coin are cut off and
  // not carried over, since the stamp moves to now.
  const std::int64_t gain = seconds > 0 ? static_cast<std::int64_t>(seconds * GoldPerSecond) : 0;
  world->gold += static_cast<std::int32_t>(gain);
  // Saved together with the new gold, so the same stretch of time is not paid twice.
  world->lastSaveUtcTicks = now;
  manager->Save(*world, "city");
  engine::Log::Info(engine::Format("[Strategy] Offline {0:F0}s → +{1} vàng. Tổng vàng = {2}, công trình = {3}.",
                                   seconds, gain, world->gold, world->buildings.size()));
}

void StrategySimSample::Clear() {
  CityManager()->Delete("city");
  engine::Log::Info("[Strategy] Đã xoá save.");
}

}  // namespace CoreModules::SaveLoadSystem::Samples::Strategy

namespace CoreModules::SaveLoadSystem::Samples::Roguelike {

// Created on first use and then kept, so OnStart and Die share one manager with anti-rollback
// switched on before its first load or save.
std::shared_ptr<SaveManager> RoguelikeSample::Manager() {
  if (!_manager) {
    _manager = DefaultManager();
    _manager->EnableAntiRollback();
  }
  return _manager;
}

void RoguelikeSample::OnStart() {
  auto manager = Manager();
  if (manager->Exists("run")) {
    SaveResult result;
    const auto run = manager->Load<std::optional<RunState>>("run", result);
    if (result.Ok() && run) {
      engine::Log::Info(engine::Format("[Roguelike] Tiếp run: seed={0} floor={1} hp={2} deck={3}", run->seed,
                                       run->floor, run->hp, run->deck.size()));
      // The sample ends a resumed run at once. Die deletes the "run" slot, so the next start
      // begins a new run.
      Die(*run);
      return;
    }
    // A damaged or rolled-back run is dropped; a new one starts below.
    engine::Log::Warning("[Roguelike] Run không đọc được: " + result.ToString());
    manager->Delete("run");
  }
  SaveResult metaResult;
  auto meta = manager->Load<std::optional<MetaState>>("meta", metaResult);
  if (!metaResult.Ok() || !meta) meta.emplace();
  // The seed follows the finished runs: 1234 with none, 1235 after one. Only Die raises the count,
  // so a run dropped as unreadable is followed by one with the same seed.
  RunState run{meta->totalRuns + 1234, 1, 100, {"strike", "strike", "defend"}};
  manager->Save(run, "run");
  engine::Log::Info(engine::Format("[Roguelike] Run MỚI #{0} seed={1}. (chạy lại Play để 'tiếp run')",
                                   meta->totalRuns + 1, run.seed));
}

void RoguelikeSample::Die(const RunState& run) {
  auto manager = Manager();
  SaveResult result;
  auto meta = manager->Load<std::optional<MetaState>>("meta", result);
  if (!result.Ok() || !meta) meta.emplace();
  // Taken before the increment, so that the unlock below belongs to the first finished run.
  const int oldRuns = meta->totalRuns;
  meta->totalRuns += 1;
  // A run that ends on floor 1 adds 5 shards.
  meta->shards += run.floor * 5;
  if (oldRuns == 0 && std::find(meta->unlocked.begin(), meta->unlocked.end(), "mage") == meta->unlocked.end()) {
    meta->unlocked.push_back("mage");
  }
  // Meta is written before the run is deleted. An interruption between the two leaves the run to
  // be counted again rather than losing its reward.
  manager->Save(*meta, "meta");
  manager->Delete("run");
  std::string names;
  // The comma goes before each name but the first, so a single unlock prints without a separator.
  for (std::size_t i = 0; i < meta->unlocked.size(); ++i) names += (i ? "," : "") + meta->unlocked[i];
  engine::Log::Info(engine::Format("[Roguelike] CHẾT ở floor {0}. Meta: runs={1} shards={2} unlocked=[{3}]",
                                   run.floor, meta->totalRuns, meta->shards, names));
}

void RoguelikeSample::Clear() {
  auto manager = DefaultManager();
  manager->Delete("run");
  manager->Delete("meta");
  engine::Log::Info("[Roguelike] Đã xoá run + meta.");
}

}  // namespace CoreModules::SaveLoadSystem::Samples::Roguelike

namespace CoreModules::SaveLoadSystem::Samples::Puzzle {

std::int32_t PuzzleLevelTable::StarsFor(std::int32_t score) const {
  std::int32_t stars = 0;
  for (std::size_t i = 0; i < starThresholds.size(); ++i) {
    // The last threshold reached decides, so the table must ascend. With 100, 200, 300 a score of
    // 250 gives 2 stars; an empty table gives 0. The loop does not stop at the first miss, so 300,
    // 100 would give 2 stars for 150.
    if (score >= starThresholds[i]) stars = static_cast<std::int32_t>(i) + 1;
  }
  return stars;
}

void PuzzleSaveSample::OnStart() {
  if (!levelTable) {
    engine::Log::Error("[Puzzle] levelTable chưa gán.", this);
    return;
  }
  _manager = DefaultManager();
  SaveResult result;
  auto data = _manager->Load<std::optional<PuzzleSaveData>>(Slot, result);
  if (!result.Ok() || !data) {
    data.emplace();
    // One zero per level; a negative level count gives an empty list.
    data->starsPerLevel.assign(static_cast<std::size_t>(std::max(0, levelTable->totalLevels)), 0);
    _manager->Save(*data, Slot);
  }
  _data = std::move(*data);
  engine::Log::Info(engine::Format("[Puzzle] Mở tới màn {0}/{1}", _data.highestUnlocked, levelTable->totalLevels));
}

void PuzzleSaveSample::CompleteLevel(std::int32_t levelIndex, std::int32_t score) {
  // Calls before a successful OnStart, or with an index outside the table, change nothing.
  if (!levelTable || !_manager || levelIndex < 0 || levelIndex >= levelTable->totalLevels) return;
  const std::int32_t stars = levelTable->StarsFor(score);
  // A table grown since the save was made: the new levels get their star storage.
  if (_data.starsPerLevel.size() <= static_cast<std::size_t>(levelIndex)) {
    _data.starsPerLevel.resize(static_cast<std::size_t>(levelIndex) + 1, 0);
  }
  auto& kept = _data.starsPerLevel[static_cast<std::size_t>(levelIndex)];
  // A replay with fewer stars does not lower the kept result.
  kept = std::max(kept, stars);
  // levelIndex counts from 0 and highestUnlocked from 1, hence the + 2: finishing index 0 opens
  // level 2. In a table of 10, index 9 gives min(11, 10) = 10. The outer max keeps a replay of an
  // early level from locking later ones.
  _data.highestUnlocked = std::max(_data.highestUnlocked, std::min(levelIndex + 2, levelTable->totalLevels));
  _manager->Save(_data, Slot);
  engine::Log::Info(engine::Format("[Puzzle] Màn {0}: {1}★ (score {2}). Mở tới {3}.", levelIndex + 1, stars, score,
                                   _data.highestUnlocked));
}

}  // namespace CoreModules::SaveLoadSystem::Samples::Puzzle

namespace CoreModules::SaveLoadSystem::Samples::Idle {

void IdleSaveSample::OnStart() {
  _manager = DefaultManager();
  _manager->SetSkipUnchanged(false);
  const std::int64_t now = SaveClock::UtcNowTicks();
  SaveResult result;
  auto data = _manager->Load<std::optional<IdleSaveData>>(Slot, result);
  if (!result.Ok() || !data) {
    data.emplace();
    // A new record starts at the present moment, so the code below finds no offline time to pay.
    data->lastSeenUtcTicks = now;
  }
  _data = *data;
  // A record without a usable time is only stamped. Counting from tick 0 would pay out the full
  // offline cap. The stamp reaches storage with the next Persist.
  if (_data.lastSeenUtcTicks < 1) {
    _data.lastSeenUtcTicks = now;
    return;
  }
  // A clock set back counts as no time away.
  double seconds = std::max(0.0, static_cast<double>(now - _data.lastSeenUtcTicks) / TicksPerSecond);
  // Caps the paid time: with maxOfflineHours at 8, ten hours away (36,000 s) count as 28,800 s.
  seconds = std::min(seconds, static_cast<double>(maxOfflineHours) * 3600.0);
  const double gain = seconds * _data.goldPerSecond;
  _data.gold += gain;
  _data.lastSeenUtcTicks = now;
  // Written at once, so that a crash right after the start does not pay the same absence again.
  _manager->Save(_data, Slot);
  engine::Log::Info(
      engine::Format("[Idle] Offline {0:F1} phút → +{1:F0} gold. Tổng {2:F0}.", seconds / 60.0, gain, _data.gold));
}

void IdleSaveSample::OnUpdate() {
  if (!_manager) return;
  // Unscaled time keeps income and the save timer running while the game's time scale is slowed or
  // zero.
  const float dt = engine::Time::UnscaledDeltaTime();
  _data.gold += _data.goldPerSecond * dt;
  _timer += dt;
  if (_timer >= autoSaveSeconds) {
    // Starts again from zero rather than carrying the overshoot, so two timed saves are at least
    // autoSaveSeconds apart.
    _timer = 0.0f;
    Persist();
  }
}

void IdleSaveSample::OnApplicationPause(bool paused) {
  // A paused app may be ended without a quit call, so this can be the last chance to save.
  if (paused) Persist();
}

void IdleSaveSample::OnApplicationQuit() { Persist(); }

void IdleSaveSample::Persist() {
  if (!_manager) return;
  // Stamped right before each save: gold is already counted up to here, and the next start pays
  // from this moment on.
  _data.lastSeenUtcTicks = SaveClock::UtcNowTicks();
  _manager->Save(_data, Slot);
}

}  // namespace CoreModules::SaveLoadSystem::Samples::Idle

namespace CoreModules::SaveLoadSystem::Samples::Casual {

void CasualSaveSample::OnStart() {
  _manager = DefaultManager();
  SaveResult result;
  auto data = _manager->Load<std::optional<CasualSaveData>>(Slot, result);
  // The defaults are not written back here; storage first changes with a finished run or a toggle.
  _data = result.Ok() && data ? *data : CasualSaveData{};
  engine::Log::Info(engine::Format("[Casual] HighScore={0} Coins={1}", _data.highScore, _data.coins));
}

void CasualSaveSample::OnRunFinished(std::int32_t score, std::int32_t coinsEarned) {
  // Before OnStart there is no loaded record to add to, so the run is ignored.
  if (!_manager) return;
  _data.highScore = std::max(_data.highScore, score);
  _data.coins += coinsEarned;
  _manager->Save(_data, Slot);
  engine::Log::Info(engine::Format("[Casual] Lưu: HighScore={0} Coins={1}", _data.highScore, _data.coins));
}

void CasualSaveSample::ToggleMusic(bool on) {
  _data.musicOn = on;
  // Without a manager the flag changes in memory only.
  if (_manager) _manager->Save(_data, Slot);
}

void CasualSaveSample::ToggleSfx(bool on) {
  _data.sfxOn = on;
  if (_manager) _manager->Save(_data, Slot);
}

}  // namespace CoreModules::SaveLoadSystem::Samples::Casual

namespace CoreModules::SaveLoadSystem::Samples::Action {

std::unique_ptr<engine::RecordBox> ActionSaveSample::PlayerStats::CaptureState() {
  // Copies the values, so play that goes on after the capture does not alter what is being saved.
  return MakeSaveState(State{hp, level, x, y, z});
}

void ActionSaveSample::PlayerStats::RestoreState(const engine::RecordBox* state) {
  const State* s = state ? state->As<State>() : nullptr;
  // A slot that holds no stats leaves the live ones untouched instead of resetting them.
  if (!s) return;
  hp = s->hp;
  level = s->level;
  x = s->x;
  y = s->y;
  z = s->z;
}

std::unique_ptr<engine::RecordBox> ActionSaveSample::Inventory::CaptureState() {
  return MakeSaveState(State{items});
}

void ActionSaveSample::Inventory::RestoreState(const engine::RecordBox* state) {
  const State* s = state ? state->As<State>() : nullptr;
  // As with the stats, a missing state keeps the current items.
  if (!s) return;
  items = s->items;
}

void ActionSaveSample::OnStart() {
  // Both state types must be known before the first LoadCheckpoint, or LoadAll cannot rebuild
  // them.
  engine::TypeRegistry::Shared().Register<PlayerStats::State>();
  engine::TypeRegistry::Shared().Register<Inventory::State>();
  // An empty pepper is passed as "none given", not as an empty string.
  auto keys = std::make_shared<DeviceKeyProvider>(pepper.empty() ? std::nullopt : std::optional<std::string>(pepper));
  _manager = std::make_shared<SaveManager>(std::make_shared<BackupStorageDecorator>(std::make_shared<PlayerPrefsStorage>(), 2),
                                           nullptr, std::make_shared<Encryption::AesEncryptionProvider>(keys),
                                           SaveProtection::Checksum | SaveProtection::Encryption);
  _stats.hp = 100;
  _stats.level = 3;
  _stats.x = 10;
  _stats.y = 0;
  _stats.z = 5;
  _inventory.items = {"sword", "potion"};
  // The registry holds pointers to these members and reads their keys now; the values are captured
  // only at SaveAll.
  _manager->Registry().Register(&_stats);
  _manager->Registry().Register(&_inventory);
}

void ActionSaveSample::SaveCheckpoint(const std::string& slot) {
  if (!_manager) return;
  // Captures stats and inventory into one slot, so a checkpoint holds both from the same call.
  const SaveResult result = _manager->SaveAll(slot);
  engine::Log::Info(engine::Format("[Action] Checkpoint '{0}': {1}", slot, ToString(result.Status())));
}

void ActionSaveSample::LoadCheckpoint(const std::string& slot) {
  if (!_manager) return;
  const SaveResult result = _manager->LoadAll(slot);
  if (!result.Ok()) {
    engine::Log::Warning(engine::Format("[Action] Load '{0}' lỗi: {1}", slot, result.ToString()));
    return;
  }
  // LoadAll has put the values into the members through RestoreState, so they are read from there.
  engine::Log::Info(engine::Format("[Action] Loaded '{0}': hp={1} lv={2} items={3}", slot, _stats.hp, _stats.level,
                                   _inventory.items.size()));
}

void ActionSaveSample::ListSaves() {
  if (!_manager) return;
  for (const SaveSlotInfo& info : _manager->ListSlots()) {
    engine::Log::Info(engine::Format("[Action] Slot '{0}' — lưu lúc {1:g}, lần ghi #{2}", info.Slot(), info.SavedAtUtc(),
                                     info.WriteCount()));
  }
}

}  // namespace CoreModules::SaveLoadSystem::Samples::Action
