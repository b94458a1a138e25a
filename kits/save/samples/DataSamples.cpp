/*
 * Writes values with the save kit, reads them back and logs the result, in two scene components.
 * The first covers single values, whole records, batches, in-place loads and compression, each in
 * its own slot. The second keeps lap records, where a time is stored only if it beats the old one.
 * Both use the static SLS facade, whose configuration is shared, so it is reset and configured
 * before values are saved through it.
 */
#include "kits/save/samples/DataSamples.h"

#include <map>

#include "engine/format/DateTime.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "kits/save/CompressedSerializer.h"
#include "kits/save/Decimal.h"
#include "kits/save/DefaultSaveTypes.h"
#include "kits/save/JsonSaveSerializer.h"
#include "kits/save/PlayerPrefsStorage.h"
#include "kits/save/SLS.h"
#include "kits/save/SaveClock.h"
#include "kits/save/SaveFile.h"
#include "kits/save/SaveManager.h"
#include "kits/save/SaveSpreadsheet.h"
#include "kits/save/SaveValueTypes.h"

namespace CoreModules::SaveLoadSystem::Samples::DataTypes {

namespace {
// Builds a new manager on each call. What one manager saved can be loaded or deleted by another
// because both sit on PlayerPrefsStorage.
std::shared_ptr<SaveManager> DefaultManager(std::shared_ptr<iSaveSerializer> serializer = nullptr) {
  return std::make_shared<SaveManager>(std::make_shared<PlayerPrefsStorage>(), std::move(serializer), nullptr,
                                       SaveProtection::Checksum);
}
std::string SpanText(engine::TickSpan span) {
  // Whole seconds, the fraction cut off. The 42 minutes saved below give s = 2520, shown as
  // 00:42:00; hours are not wrapped at 24.
  const std::int64_t s = span.count() / engine::DateTime::TicksPerSecond;
  return engine::Format("{0:00}:{1:00}:{2:00}", s / 3600, s / 60 % 60, s % 60);
}
}  // namespace

void DataTypesSaveSample::OnStart() {
  // 1. Primitives and common types through the facade.
  SLS::Reset();
  SaveOptions options;
  // Set before the first value is saved, so the values land in the slot that Clear deletes.
  options.Slot = "demo_kv";
  options.AutoSave = true;
  SLS::Configure(options);
  SLS::Save("coins", 1250);
  SLS::Save("volume", 0.8f);
  SLS::Save("musicOn", true);
  SLS::Save("name", std::string("Alice"));
  SLS::Save("lastPlayed", engine::DateTime::FromUtcTicks(SaveClock::UtcNowTicks()));
  SLS::Save("sessionId", Guid::NewGuid());
  SLS::Save("playTime", engine::TickSpan(42LL * 60 * engine::DateTime::TicksPerSecond));
  SLS::Save("wallet", Decimal::Parse("99.95"));
  engine::Log::Info(engine::Format("[DataTypes] coins={0} name={1} ", SLS::Load<int>("coins", 0),
                                   SLS::Load<std::string>("name")) +
                    engine::Format("lastPlayed={0:u} playTime={1}", SLS::Load<engine::DateTime>("lastPlayed"),
                                   SpanText(SLS::Load<engine::TickSpan>("playTime"))));

  // 2. Engine and custom types in one record.
  auto manager = DefaultManager();
  PlayerData player;
  player.level = 7;
  player.hp = 73.5f;
  player.tutorialDone = true;
  player.difficulty = Difficulty::Hard;
  player.position = engine::Vector3(3, 0, -5);
  player.tint = engine::Color(0, 1, 1, 1);
  player.inventory = {101, 102, 103};
  player.highScores = {9000, 8000, 7000};
  player.stats = {{"str", 12}, {"agi", 9}};
  manager->Save(player, "demo_player");
  SaveResult result;
  // Both checks are needed before the dereference: a stored null loads as Ok with an empty
  // optional.
  if (auto back = manager->Load<std::optional<PlayerData>>("demo_player", result); result.Ok() && back) {
    const StatPair first = back->stats.empty() ? StatPair{} : back->stats[0];
    engine::Log::Info(engine::Format("[DataTypes] player lv={0} diff={1} pos={2} ", back->level,
                                     static_cast<int>(back->difficulty), back->position) +
                      engine::Format("inv={0} stats[0]={1}:{2}", back->inventory.size(), first.key, first.value));
  } else {
    engine::Log::Warning("[DataTypes] demo_player: " + result.ToString());
  }

  // 3. A map as a list of pairs, in the map's order.
  const std::vector<std::pair<std::string, int>> map{{"gold", 100}, {"gem", 5}};
  Wrapper wrapper;
  // A list keeps the order of insertion, so items[0] read back below is the gold entry with 100.
  for (const auto& [k, v] : map) wrapper.items.push_back({k, v});
  manager->Save(wrapper, "demo_dict");
  if (auto back = manager->Load<std::optional<Wrapper>>("demo_dict", result); result.Ok() && back && !back->items.empty()) {
    engine::Log::Info(engine::Format("[DataTypes] dict-as-pairs khôi phục {0} mục (gold={1}).", back->items.size(),
                                     back->items[0].value));
  }

  // 4. Batched key-value writes: one Save for 51 keys.
  SaveOptions batch;
  batch.Slot = "demo_batch";
  SaveFile writer(batch);
  for (int i = 0; i < 50; ++i) writer.Set("k" + std::to_string(i), i * i);
  writer.Set("meta", std::string("batched"));
  writer.Save();
  // Reads through a second SaveFile instead of asking the writer. The expected log is 51 keys,
  // with k7 = 7 * 7 = 49.
  SaveFile reader(batch);
  engine::Log::Info(engine::Format("[DataTypes] batched: {0} key, k7={1} (49)", reader.Count(), reader.Get<int>("k7")));

  // 5. Into an existing object.
  PlayerData saved;
  saved.playerName = "Saved";
  saved.level = 42;
  manager->Save(saved, "demo_into");
  // Starts with values that differ from the saved ones, so the log shows the overwrite: level 1
  // becomes 42 and "Old" becomes "Saved".
  PlayerData target;
  target.level = 1;
  target.playerName = "Old";
  if (manager->LoadInto(target, "demo_into").Ok()) {
    engine::Log::Info(engine::Format("[DataTypes] LoadInto → level={0} name={1} (cùng object)", target.level,
                                     target.playerName));
  }

  // 6. Large data, every payload compressed.
  PlayerData big;
  for (int i = 0; i < 1000; ++i) big.inventory.push_back(i);
  auto compressed = DefaultManager(std::make_shared<CompressedSerializer>(std::make_shared<JsonSaveSerializer>(false), 0));
  compressed->Save(big, "demo_big");
  // Loaded through the manager that saved it, so the payload meets the serializer that compressed
  // it.
  if (auto back = compressed->Load<std::optional<PlayerData>>("demo_big", result); result.Ok() && back) {
    engine::Log::Info(engine::Format("[DataTypes] big (nén) khôi phục {0} item.", back->inventory.size()));
  }
  engine::Log::Info("[DataTypes] Xong. Dùng context-menu 'Clear Demo Saves' để dọn.");
}

void DataTypesSaveSample::Clear() {
  auto manager = DefaultManager();
  // Repeats the slot names used in OnStart; a slot added there must be added here too, or it
  // outlives the cleanup.
  for (const char* slot : {"demo_kv", "demo_player", "demo_dict", "demo_batch", "demo_into", "demo_big"}) {
    manager->Delete(slot);
  }
  SLS::Reset();
  engine::Log::Info("[DataTypes] Đã xoá save demo.");
}

}  // namespace CoreModules::SaveLoadSystem::Samples::DataTypes

namespace CoreModules::SaveLoadSystem::Samples::Racing {

namespace {
// Points the facade at the "racing" slot, whatever it was configured for before. Without checksum,
// Protection keeps the default of SaveOptions.
void UseRacingFile(bool checksum) {
  SLS::Reset();
  SaveOptions options;
  options.Slot = "racing";
  options.AutoSave = true;
  if (checksum) options.Protection = SaveProtection::Checksum;
  SLS::Configure(options);
}
}  // namespace

std::vector<std::uint8_t> RacingSample::FakeGhost(int length) {
  // A negative length gives an empty array instead of a huge unsigned size.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(0, length)));
  // A repeatable pattern, so a reread can be compared byte for byte: index 36 gives 252, index 37
  // wraps to 3.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 7) % 256);
  return bytes;
}

// Needs the facade configured for the racing slot, as OnStart does. It changes a loaded copy and
// writes all tracks back under one key.
void RacingSample::SubmitLap(const std::string& track, float seconds) {
  Records records = SLS::Load<Records>("records");
  auto it = std::find_if(records.tracks.begin(), records.tracks.end(),
                         [&](const TrackRecord& r) { return r.track == track; });
  if (it == records.tracks.end()) {
    // The largest float stands for "no time yet", so any ordinary first lap beats it.
    records.tracks.push_back({track, std::numeric_limits<float>::max()});
    // push_back may reallocate and invalidate the iterator, so it is taken anew.
    it = records.tracks.end() - 1;
  }
  // The negated test also turns away NaN, and a tie keeps the old record. Returning here skips the
  // save, so a track added above for a rejected time is not stored.
  if (!(seconds < it->bestSeconds)) return;
  it->bestSeconds = seconds;
  SLS::Save("records", records);
  engine::Log::Info(engine::Format("[Racing] Kỷ lục MỚI {0}: {1:F2}s", track, seconds));
}

void RacingSample::OnStart() {
  UseRacingFile(true);
  SubmitLap("desert", 92.4f);
  // Beats the 92.4 stored just before, so desert ends at 88.1 or at a better time from an earlier
  // run.
  SubmitLap("desert", 88.1f);
  SubmitLap("snow", 105.7f);

  const ByteArray ghost = FakeGhost(256);
  SLS::Save("ghost.desert", ghost);
  const ByteArray back = SLS::Load<ByteArray>("ghost.desert");
  engine::Log::Info(engine::Format("[Racing] Ghost desert: lưu {0}B, đọc lại {1}B (khớp={2}).", ghost.size(),
                                   back.size(), ghost == back));

  // SubmitLap keeps no records in memory, so the table is read back from the facade.
  const Records records = SLS::Load<Records>("records");
  SaveSpreadsheet sheet;
  sheet.SetCell(0, 0, std::string("Track"));
  sheet.SetCell(1, 0, std::string("Best (s)"));
  for (std::size_t i = 0; i < records.tracks.size(); ++i) {
    // Row 0 holds the headings, so record i goes to row i + 1. SetCell takes the column first.
    const auto row = static_cast<std::int32_t>(i) + 1;
    sheet.SetCell(0, row, records.tracks[i].track);
    sheet.SetCell(1, row, records.tracks[i].bestSeconds);
  }
  engine::Log::Info("[Racing] Leaderboard CSV:\n" + sheet.ToCsv());
}

void RacingSample::Clear() {
  // Configured again here so that the clearing hits the racing slot even if OnStart never ran or
  // other code moved the facade to another slot.
  UseRacingFile(false);
  SLS::Clear();
  engine::Log::Info("[Racing] Đã xoá save đua.");
}

}  // namespace CoreModules::SaveLoadSystem::Samples::Racing
