#pragma once
// The registry asset: each sound event id's entry and the music playlists. The two lists
// are the asset's content; the lookup maps are caches built on first use, dropped by
// InvalidateCache (call it after editing the lists). Lookups answer null for "none".

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kits/audio/AudioEntry.h"
#include "kits/audio/BgmPlaylist.h"

namespace AudioKit {

class AudioRegistry {
 public:
  std::vector<AudioEntry> _entries;
  std::vector<BgmPlaylist> _playlists;

  const AudioEntry* GetEntry(AudioEventId eventId);
  std::shared_ptr<engine::AudioClip> GetClip(AudioEventId eventId);
  const BgmPlaylist* GetPlaylist(BgmPlaylistId playlistId);
  // Names match ignoring case.
  const BgmPlaylist* GetPlaylist(std::string_view playlistName);
  const BgmPlaylist* GetPlaylist(int index) const;

  int EntryCount() const { return static_cast<int>(_entries.size()); }
  int PlaylistCount() const { return static_cast<int>(_playlists.size()); }
  std::span<const AudioEntry> Entries() const { return _entries; }
  std::span<const BgmPlaylist> Playlists() const { return _playlists; }

  // Every id but None without an entry, or whose entry has no clip, ascending; true when none.
  bool ValidateCoverage(std::vector<AudioEventId>& missingEvents);
  // Ids listed more than once, each repeat once more.
  std::vector<AudioEventId> FindDuplicateIds() const;
  // Counts the distinct assigned clips of entries and playlists; the figure it answers is 0.
  float EstimateMemoryMb(int& clipCount) const;

  void RebuildLookup();
  void InvalidateCache();

  // Reads the JSON text asset at `path` ("_entries" and "_playlists"; clips named as
  // registered with engine::AudioClips). A clip name nobody registered reads as absent, with
  // a warning. False, with the registry untouched, when the asset is missing or broken.
  bool LoadAsset(std::string_view path);

 private:
  void BuildPlaylistMaps();

  // Indices into the lists.
  std::optional<std::map<AudioEventId, std::size_t>> _lookup;
  std::optional<std::map<BgmPlaylistId, std::size_t>> _playlistLookup;
  std::optional<std::map<std::string, std::size_t, std::less<>>> _playlistNameLookup;
};

}  // namespace AudioKit
