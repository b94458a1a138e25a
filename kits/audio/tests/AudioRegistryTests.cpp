/*
 * Checks how the registry answers lookups by id, name and index, how it loads from JSON, and how
 * event ids and the configuration parse. The in-memory tests fill the registry's entry and
 * playlist vectors directly, while the asset tests go through the resource root and the clip
 * table. Both of those are shared by the whole process, so a test that changes them has to put
 * them back before it ends. Expected warnings are read from a log capture created before the load
 * it watches.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClips.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "kits/audio/AudioConfig.h"
#include "kits/audio/AudioRegistry.h"
#include "kits/audio/tests/AudioKitFixture.h"

namespace AudioKit {
namespace {

using test::Tone;

// Every other field keeps its default, so a test varies only the id and the clip. A null clip
// gives an entry that exists but has nothing to play.
AudioEntry Entry(AudioEventId id, ClipRef clip) {
  AudioEntry e;
  e.eventId = id;
  e.clip = std::move(clip);
  return e;
}

TEST(AudioRegistry, LaterEntriesWinAndNoneIsNeverLookedUp) {
  AudioRegistry r;
  const auto first = Tone("first", 0.1f);
  const auto second = Tone("second", 0.1f);
  // Three entries share one id and one carries None. The lookup has to return the last of the
  // three, and the None entry must stay out of reach although it is in the vector.
  r._entries = {Entry(AudioEventId::BanThuong, first), Entry(AudioEventId::None, first),
                Entry(AudioEventId::BanThuong, second), Entry(AudioEventId::BanThuong, second)};
  EXPECT_EQ(r.GetClip(AudioEventId::BanThuong), second);
  EXPECT_EQ(r.GetEntry(AudioEventId::None), nullptr);
  EXPECT_EQ(r.GetEntry(AudioEventId::Win), nullptr);
  // One element per extra occurrence, not per distinct id: three BanThuong entries give two.
  EXPECT_EQ(r.FindDuplicateIds(), (std::vector<AudioEventId>{AudioEventId::BanThuong, AudioEventId::BanThuong}));
  // Starts at -1 to show that the call writes it. The four entries refer to two distinct clips,
  // and the expected count is 2, not 4.
  int clips = -1;
  EXPECT_FLOAT_EQ(r.EstimateMemoryMb(clips), 0.0f);
  EXPECT_EQ(clips, 2);
}

TEST(AudioRegistry, CoverageListsMissingIdsInAscendingOrder) {
  AudioRegistry r;
  const auto clip = Tone("c", 0.1f);
  for (AudioEventId id : AllAudioEventIds()) {
    if (id == AudioEventId::None || id == AudioEventId::Win) continue;
    // Win gets no entry at all and Pop gets one with a null clip; both must count as missing.
    r._entries.push_back(Entry(id, id == AudioEventId::Pop ? nullptr : clip));
  }
  std::vector<AudioEventId> missing;
  EXPECT_FALSE(r.ValidateCoverage(missing));
  // Win comes first because its id is lower: the JSON in the asset test below uses 101 for Win and
  // 102 for Pop.
  EXPECT_EQ(missing, (std::vector<AudioEventId>{AudioEventId::Win, AudioEventId::Pop}));
  r._entries.push_back(Entry(AudioEventId::Win, clip));
  // This second Pop entry overrides the one with the null clip, since later entries win.
  r._entries.push_back(Entry(AudioEventId::Pop, clip));
  // The vector was changed directly after a lookup, so cached results have to be dropped before
  // the new entries can count.
  r.InvalidateCache();
  EXPECT_TRUE(r.ValidateCoverage(missing));
  // The vector still held two ids from the first call, so the check must clear its output rather
  // than append to it.
  EXPECT_TRUE(missing.empty());
}

TEST(AudioRegistry, PlaylistsByIdNameIgnoringCaseAndIndex) {
  AudioRegistry r;
  r._playlists = {{BgmPlaylistId::MainMenu, "MainMenu", {Tone("m", 1.0f)}},
                  {BgmPlaylistId::None, "Loose", {}},
                  {BgmPlaylistId::Shop, "", {}}};
  ASSERT_TRUE(r.GetPlaylist("mAINmENU"));
  EXPECT_EQ(r.GetPlaylist("mainmenu")->playlistId, BgmPlaylistId::MainMenu);
  EXPECT_EQ(r.GetPlaylist(""), nullptr);
  // The Loose playlist carries None as its id, yet asking for None finds nothing; it can be
  // reached only by name or index.
  EXPECT_EQ(r.GetPlaylist(BgmPlaylistId::None), nullptr);
  EXPECT_EQ(r.GetPlaylist(BgmPlaylistId::Gameplay), nullptr);
  EXPECT_EQ(r.GetPlaylist(BgmPlaylistId::Shop), &r._playlists[2]);
  // With three playlists these are -1 and 3, the positions just outside each end of the valid
  // range.
  for (int index : {-1, r.PlaylistCount()}) EXPECT_EQ(r.GetPlaylist(index), nullptr) << index;
  EXPECT_EQ(r.GetPlaylist(1)->name, "Loose");

  // The editor changes the asset and drops the caches: the next lookup sees the change.
  r._playlists[0].name = "Menu";
  r.InvalidateCache();
  EXPECT_EQ(r.GetPlaylist("MainMenu"), nullptr);
  EXPECT_TRUE(r.GetPlaylist("menu"));
}

TEST(AudioRegistry, PlaylistClipChoice) {
  BgmPlaylist empty;
  EXPECT_FALSE(empty.HasClips());
  EXPECT_EQ(empty.GetRandom(), nullptr);
  EXPECT_EQ(empty.GetClipAt(0), nullptr);
  const auto a = Tone("a", 0.1f);
  const auto b = Tone("b", 0.1f);
  BgmPlaylist two{BgmPlaylistId::Shop, "Shop", {a, b}};
  // The index wraps around the clip count: 3 % 2 = 1, which is b. A negative index is refused
  // instead of wrapped.
  EXPECT_EQ(two.GetClipAt(3), b);
  EXPECT_EQ(two.GetClipAt(-1), nullptr);
  // The draw is random, so only membership is checked, not how the draws are spread over the two
  // clips.
  for (int i = 0; i < 20; ++i) {
    const auto drawn = two.GetRandom();
    EXPECT_TRUE(drawn == a || drawn == b);
  }
}

TEST(AudioEventIds, NamesParseIgnoringCase) {
  AudioEventId id = AudioEventId::None;
  EXPECT_TRUE(TryParseAudioEventId("banthuong", id));
  EXPECT_EQ(id, AudioEventId::BanThuong);
  EXPECT_TRUE(TryParseAudioEventId("TOVARLEVELWIN", id));
  EXPECT_EQ(id, AudioEventId::TovarLevelWin);
  EXPECT_FALSE(TryParseAudioEventId("BanThuong2", id));
  // A failed parse leaves the output alone, so it still holds the id from the call before.
  EXPECT_EQ(id, AudioEventId::TovarLevelWin);
  EXPECT_EQ(ToString(AudioEventId::DaRoiVo), "DaRoiVo");
  // None is part of the list, so 77 means 76 ids besides it. Adding an id means updating this
  // number.
  EXPECT_EQ(AllAudioEventIds().size(), 77u);
  EXPECT_EQ(AllAudioEventIds().front(), AudioEventId::None);
  EXPECT_EQ(AllAudioEventIds().back(), AudioEventId::DaRoiVo);
}

TEST(AudioRegistryAsset, ReadsEntriesAndPlaylistsWithClipsByName) {
  engine::testing::TempFolder dir;
  std::filesystem::create_directories(dir / "audio");
  // The stream is a temporary and closes at the end of this statement, so the text is on disk
  // before the load. The first entry is complete, the second names an unregistered clip, and the
  // third has a string where a number belongs.
  std::ofstream(dir / "audio" / "AudioRegistry.json") << R"({
    "_entries": [
      {"eventId": 156, "clip": "shot", "volume": 0.8, "isCritical": true, "haptic": 2, "preloadGroup": 0},
      {"eventId": 101, "clip": "nobody"},
      {"eventId": 102, "clip": "shot", "volume": "loud"}
    ],
    "_playlists": [{"playlistId": 101, "name": "MainMenu", "clips": ["shot", "ghost"]}]
  })";
  engine::Resources::SetAssetsRoot(dir.Path());
  // Drops clips left by other tests, so that 'nobody' and 'ghost' are sure to be unknown.
  engine::AudioClips::Clear();
  const auto shot = Tone("shot", 0.2f);
  engine::AudioClips::Register("shot", shot);

  AudioRegistry r;
  engine::LogCapture log;
  ASSERT_TRUE(r.LoadAsset("audio/AudioRegistry"));
  // A missing clip or a badly typed field costs only that value; the entry itself is kept.
  ASSERT_EQ(r.EntryCount(), 3);
  const AudioEntry* e = r.GetEntry(AudioEventId::BanThuong);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->clip, shot);
  EXPECT_FLOAT_EQ(e->volume, 0.8f);
  EXPECT_TRUE(e->isCritical);
  // Enums are stored as numbers: 2 reads as Medium here, and 0 as Critical below.
  EXPECT_EQ(e->haptic, HapticType::Medium);
  EXPECT_EQ(e->preloadGroup, PreloadGroup::Critical);
  EXPECT_EQ(r.GetClip(AudioEventId::Win), nullptr) << "an unknown clip name reads as absent";
  EXPECT_FLOAT_EQ(r.GetEntry(AudioEventId::Pop)->volume, 1.0f) << "a field of the wrong type keeps its default";
  // The unknown name is skipped and leaves no null slot: two names in, one clip out.
  EXPECT_EQ(r.GetPlaylist(BgmPlaylistId::MainMenu)->clips.size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AudioKit] Không tìm thấy clip 'nobody' cho Win."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AudioKit] Không tìm thấy clip 'ghost' cho playlist MainMenu."));

  // The last: 100,000 nested brackets, which overflow the stack of a recursive reader.
  const std::pair<std::string, std::string> broken[] = {
      {"{ not json", "syntax error"},
      {"[1]", ""},
      {"{\"_entries\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"_playlists\":[]}",
       "(JSON nests deeper than 256 levels)"},
  };
  for (const auto& [text, reason] : broken) {
    std::ofstream(dir / "audio" / "Broken.json") << text;
    // Each text is written to the same path, so loaded resources are dropped to make the loader
    // read the new contents.
    engine::Resources::UnloadAll();
    log.Clear();
    EXPECT_FALSE(r.LoadAsset("audio/Broken"));
    EXPECT_EQ(r.EntryCount(), 3) << "a broken asset leaves the registry as it was";
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "[AudioKit] AudioRegistry 'audio/Broken' hỏng"));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, reason)) << reason;
  }
  EXPECT_FALSE(r.LoadAsset("audio/Missing"));
  engine::AudioClips::Clear();
  // Later tests share this root, so it must not go on pointing into the temporary folder.
  engine::Resources::SetAssetsRoot({});
}

TEST(AudioRegistryAsset, ShippedAssetsCoverTheGameplaySounds) {
  engine::Resources::SetAssetsRoot({});
  engine::AudioClips::Clear();
  engine::LogCapture log;
  // The clips go in before the registry, because entries find their clips by name in the table
  // this call fills.
  EXPECT_FALSE(engine::AudioClips::LoadFolder("audio/clips").empty());
  AudioRegistry r;
  ASSERT_TRUE(r.LoadAsset("audio/AudioRegistry"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
  for (AudioEventId id :
       {AudioEventId::BanThuong, AudioEventId::BanDanTo, AudioEventId::BanNhieuDan, AudioEventId::BanVaoHopSat,
        AudioEventId::BanVaoHopDa, AudioEventId::BanVaoHopGo, AudioEventId::HopGiayRoi, AudioEventId::TovarHitWormhole,
        AudioEventId::HopSatRoi, AudioEventId::BanVoChaiNuoc, AudioEventId::DaRoiVo, AudioEventId::HopGoRoiVo,
        AudioEventId::BoomTNT, AudioEventId::TovarBreakWormhole, AudioEventId::BanRaNgoaiChamVaoNen, AudioEventId::Win,
        AudioEventId::TovarLevelFail, AudioEventId::ClickXSwoosh, AudioEventId::ClickSungTo, AudioEventId::SoundTap,
        AudioEventId::ClickQuaBongNgoiSao, AudioEventId::ClickTenLua, AudioEventId::ClickBoom, AudioEventId::PhongTenLua,
        AudioEventId::BanBoomRa, AudioEventId::TenLuaBanTrung, AudioEventId::ClickSetting, AudioEventId::WinPopup}) {
    EXPECT_TRUE(r.GetClip(id)) << ToString(id);
  }
  for (BgmPlaylistId id : {BgmPlaylistId::MainMenu, BgmPlaylistId::Gameplay}) {
    ASSERT_TRUE(r.GetPlaylist(id));
    EXPECT_TRUE(r.GetPlaylist(id)->HasClips());
  }
  engine::AudioClips::Clear();
}

TEST(AudioConfigAsset, FieldsOverrideTheDefaults) {
  AudioConfig c;
  engine::LogCapture log;
  // The string given for enableAudio is not a bool, so the field keeps its default of true and
  // causes the single warning. Keys that are absent keep their defaults silently.
  FromJson(nlohmann::json::parse(R"({"maxSimultaneousSfx": 3, "gameplayCooldown": 0.1, "enableAudio": "yes"})"), c);
  EXPECT_EQ(c.maxSimultaneousSfx, 3);
  EXPECT_FLOAT_EQ(c.gameplayCooldown, 0.1f);
  EXPECT_TRUE(c.enableAudio);
  EXPECT_EQ(c.soundEnableKey, "AudioKit_SoundEnable");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace AudioKit
