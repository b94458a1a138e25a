/*
 * Reads sound entries and playlists from a JSON asset and answers lookups by event id, playlist
 * id, playlist name or position. LoadAsset parses into local lists, moves them in on success and
 * drops the caches; the next keyed lookup rebuilds what it needs from the current lists. The maps
 * hold indices, so they go stale when a list is edited. Entry and playlist pointers handed out
 * refer into the lists and stop being valid once a list is reloaded or reallocated.
 */
#include "kits/audio/AudioRegistry.h"

#include <set>

#include "engine/audio/AudioClips.h"
#include "engine/format/Format.h"
#include "engine/json/JsonReader.h"
#include "engine/math/Random.h"
#include "engine/resources/ConfigFields.h"
#include "engine/resources/Resources.h"
#include "kits/audio/AudioKitLog.h"

namespace AudioKit {
namespace {

// Lowers only ASCII letters, byte by byte and without a locale, so accented UTF-8 characters must
// still match exactly. Map keys and the name looked up both have to pass through here: "Menu" and
// "MENU" meet as "menu".
std::string Folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Null and the empty string mean no clip and pass silently. A value of another type, or a name
// that isn't found, also gives null but logs a warning that names the owner.
std::shared_ptr<engine::AudioClip> ClipNamed(const nlohmann::json& value, std::string_view owner) {
  if (value.is_null()) return nullptr;
  if (!value.is_string()) {
    AudioKitLog::Warning(engine::Format("[AudioKit] Tên clip của {0} không phải chuỗi; bỏ qua.", owner));
    return nullptr;
  }
  const std::string name = value.get<std::string>();
  if (name.empty()) return nullptr;
  auto clip = engine::AudioClips::Find(name);
  if (!clip) AudioKitLog::Warning(engine::Format("[AudioKit] Không tìm thấy clip '{0}' cho {1}.", name, owner));
  return clip;
}

void ReadEntry(const nlohmann::json& j, AudioEntry& e) {
  engine::ReadConfigField(j, "eventId", e.eventId);
  engine::ReadConfigField(j, "volume", e.volume);
  engine::ReadConfigField(j, "pitchMin", e.pitchMin);
  engine::ReadConfigField(j, "pitchMax", e.pitchMax);
  engine::ReadConfigField(j, "isCritical", e.isCritical);
  engine::ReadConfigField(j, "customCooldown", e.customCooldown);
  engine::ReadConfigField(j, "haptic", e.haptic);
  engine::ReadConfigField(j, "preloadGroup", e.preloadGroup);
  engine::ReadConfigField(j, "tags", e.tags);
  engine::ReadConfigField(j, "priority", e.priority);
  engine::ReadConfigField(j, "note", e.note);
  // Must follow the eventId read, because the warning names the entry by it; an id without a name
  // is shown as its number.
  if (const auto it = j.find("clip"); it != j.end()) {
    const std::string_view name = ToString(e.eventId);
    e.clip = ClipNamed(*it, name.empty() ? std::to_string(static_cast<int>(e.eventId)) : std::string(name));
  }
}

void ReadPlaylist(const nlohmann::json& j, BgmPlaylist& p) {
  engine::ReadConfigField(j, "playlistId", p.playlistId);
  engine::ReadConfigField(j, "name", p.name);
  if (const auto it = j.find("clips"); it != j.end() && it->is_array()) {
    for (const auto& c : *it) {
      // Clips that don't resolve are dropped rather than kept as null, so later ones move up: from
      // A, an unknown name and B, the list holds A at 0 and B at 1.
      if (auto clip = ClipNamed(c, "playlist " + p.name)) p.clips.push_back(std::move(clip));
    }
  }
}

}  // namespace

float AudioEntry::RandomPitch() const { return engine::Random::Default().Range(pitchMin, pitchMax); }

std::shared_ptr<engine::AudioClip> BgmPlaylist::GetRandom() const {
  if (clips.empty()) return nullptr;
  return clips[static_cast<std::size_t>(engine::Random::Default().Range(0, static_cast<int>(clips.size())))];
}

std::shared_ptr<engine::AudioClip> BgmPlaylist::GetClipAt(int index) const {
  if (clips.empty() || index < 0) return nullptr;
  // Wraps past the end, so a caller can keep counting upwards: with three clips, index 7 gives the
  // clip at 1.
  return clips[static_cast<std::size_t>(index) % clips.size()];
}

// --- lookups ---------------------------------------------------------------------------------

void AudioRegistry::RebuildLookup() {
  _lookup.emplace();
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].eventId == AudioEventId::None) continue;
    (*_lookup)[_entries[i].eventId] = i;  // a later entry wins
  }
}

void AudioRegistry::BuildPlaylistMaps() {
  // Unlike RebuildLookup, this keeps a map that already exists, so calling it before each keyed
  // playlist lookup costs little. When ids or folded names repeat, the later playlist wins.
  if (!_playlistLookup) {
    _playlistLookup.emplace();
    for (std::size_t i = 0; i < _playlists.size(); ++i) {
      if (_playlists[i].playlistId != BgmPlaylistId::None) (*_playlistLookup)[_playlists[i].playlistId] = i;
    }
  }
  if (!_playlistNameLookup) {
    _playlistNameLookup.emplace();
    for (std::size_t i = 0; i < _playlists.size(); ++i) {
      if (!_playlists[i].name.empty()) (*_playlistNameLookup)[Folded(_playlists[i].name)] = i;
    }
  }
}

void AudioRegistry::InvalidateCache() {
  _lookup.reset();
  _playlistLookup.reset();
  _playlistNameLookup.reset();
}

const AudioEntry* AudioRegistry::GetEntry(AudioEventId eventId) {
  if (!_lookup) RebuildLookup();
  const auto it = _lookup->find(eventId);
  // The size check covers a list that shrank after the map was built. An index still in range is
  // taken as it is, which is why edits need InvalidateCache.
  if (it == _lookup->end() || it->second >= _entries.size()) return nullptr;
  return &_entries[it->second];
}

std::shared_ptr<engine::AudioClip> AudioRegistry::GetClip(AudioEventId eventId) {
  const AudioEntry* e = GetEntry(eventId);
  return e ? e->clip : nullptr;
}

const BgmPlaylist* AudioRegistry::GetPlaylist(BgmPlaylistId playlistId) {
  BuildPlaylistMaps();
  if (playlistId == BgmPlaylistId::None) return nullptr;
  const auto it = _playlistLookup->find(playlistId);
  if (it == _playlistLookup->end() || it->second >= _playlists.size()) return nullptr;
  return &_playlists[it->second];
}

const BgmPlaylist* AudioRegistry::GetPlaylist(std::string_view playlistName) {
  BuildPlaylistMaps();
  if (playlistName.empty()) return nullptr;
  const auto it = _playlistNameLookup->find(Folded(playlistName));
  if (it == _playlistNameLookup->end() || it->second >= _playlists.size()) return nullptr;
  return &_playlists[it->second];
}

const BgmPlaylist* AudioRegistry::GetPlaylist(int index) const {
  if (index < 0 || index >= PlaylistCount()) return nullptr;
  return &_playlists[static_cast<std::size_t>(index)];
}

bool AudioRegistry::ValidateCoverage(std::vector<AudioEventId>& missingEvents) {
  if (!_lookup) RebuildLookup();
  missingEvents.clear();
  for (AudioEventId id : AllAudioEventIds()) {
    if (id == AudioEventId::None) continue;
    const AudioEntry* e = GetEntry(id);
    // Judges the entry GetEntry picks, so an id listed twice is missing when its last entry has no
    // clip, even if the earlier one has.
    if (!e || !e->clip) missingEvents.push_back(id);
  }
  return missingEvents.empty();
}

std::vector<AudioEventId> AudioRegistry::FindDuplicateIds() const {
  std::vector<AudioEventId> duplicates;
  std::set<AudioEventId> seen;
  for (const AudioEntry& e : _entries) {
    if (e.eventId == AudioEventId::None) continue;
    // insert reports false for an id already seen, so an id listed three times is added twice.
    if (!seen.insert(e.eventId).second) duplicates.push_back(e.eventId);
  }
  return duplicates;
}

float AudioRegistry::EstimateMemoryMb(int& clipCount) const {
  // Keyed by instance id, so a clip used by two entries and a playlist counts once.
  std::set<int> clips;
  for (const AudioEntry& e : _entries) {
    if (e.clip) clips.insert(e.clip->InstanceId());
  }
  for (const BgmPlaylist& p : _playlists) {
    for (const auto& c : p.clips) {
      if (c) clips.insert(c->InstanceId());
    }
  }
  clipCount = static_cast<int>(clips.size());
  return 0.0f;
}

// --- the asset -------------------------------------------------------------------------------

bool AudioRegistry::LoadAsset(std::string_view path) {
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    AudioKitLog::Warning(engine::Format("[AudioKit] Không tìm thấy AudioRegistry '{0}'; dùng registry rỗng.", path));
    return false;
  }
  nlohmann::json j;
  std::string error;
  if (!engine::JsonReader::TryParse(*text, j, error)) {
    AudioKitLog::Warning(engine::Format("[AudioKit] AudioRegistry '{0}' hỏng ({1}); giữ nguyên registry.", path, error));
    return false;
  }
  if (!j.is_object()) {
    AudioKitLog::Warning(engine::Format("[AudioKit] AudioRegistry '{0}' hỏng; giữ nguyên registry.", path));
    return false;
  }
  engine::config_detail::AssetScope scope(path);
  std::vector<AudioEntry> entries;
  std::vector<BgmPlaylist> playlists;
  // A missing or non-array list isn't an error: the local list stays empty, and the successful
  // load then clears the old content.
  if (const auto it = j.find("_entries"); it != j.end() && it->is_array()) {
    for (const auto& e : *it) {
      if (!e.is_object()) continue;
      AudioEntry entry;
      ReadEntry(e, entry);
      entries.push_back(std::move(entry));
    }
  }
  if (const auto it = j.find("_playlists"); it != j.end() && it->is_array()) {
    for (const auto& p : *it) {
      if (!p.is_object()) continue;
      BgmPlaylist playlist;
      ReadPlaylist(p, playlist);
      playlists.push_back(std::move(playlist));
    }
  }
  _entries = std::move(entries);
  _playlists = std::move(playlists);
  // The cached indices describe the replaced lists, so they must go before the next lookup.
  InvalidateCache();
  return true;
}

}  // namespace AudioKit
