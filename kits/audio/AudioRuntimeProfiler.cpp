/*
 * Turns frame updates and reported play events into memory snapshots, play counts and a JSON
 * report. StartProfiling stores the registry and takes the first snapshot; OnUpdate then closes
 * the play-count window and takes further snapshots, each refreshing the memory figures first.
 * LogPlayEvent feeds the event log, the frequency table and the running count that OnUpdate folds
 * into the peak. Both do nothing unless profiling is on, while the getters and ExportReport read
 * whatever has been gathered.
 */
#include "kits/audio/AudioRuntimeProfiler.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Maths.h"

namespace AudioKit {
namespace {

constexpr float kBytesPerMiB = 1048576.0f;

float MiB(const std::shared_ptr<engine::AudioClip>& clip) {
  return clip ? static_cast<float>(clip->MemorySizeBytes()) / kBytesPerMiB : 0.0f;
}

void LogHandlerError(std::exception_ptr e) { engine::Log::Exception(e); }

}  // namespace

AudioRuntimeProfiler* AudioRuntimeProfiler::Instance() {
  if (!engine::Runtime::CurrentOrNull()) return nullptr;
  if (!_instance) {
    engine::Object& o = engine::Object::Create("[AudioRuntimeProfiler]");
    AudioRuntimeProfiler& created = o.AddComponent<AudioRuntimeProfiler>();
    if (!_instance) _instance = engine::HandleOf(created);
  }
  return _instance.Get();
}

void AudioRuntimeProfiler::OnCreate() {
  if (_instance && _instance.Get() != this) {
    engine::Object::Destroy(Owner());
    return;
  }
  _instance = engine::HandleOf(*this);
  Owner().KeepAcrossLoads();
}

void AudioRuntimeProfiler::OnDestroy() {
  if (_instance.RawUnchecked() == this) _instance.Reset();
}

// Logs, snapshots and counts from an earlier run are kept; call ClearData first for a fresh start.
void AudioRuntimeProfiler::StartProfiling(std::shared_ptr<AudioRegistry> registry) {
  _registry = std::move(registry);
  _isProfiling = true;
  const float now = engine::Time::UnscaledNow();
  _profilingStartTime = now;
  _lastSnapshotTime = now;
  _lastPlayCountResetTime = now;
  TakeSnapshot();
}

void AudioRuntimeProfiler::OnUpdate() {
  if (!_isProfiling) return;
  const float now = engine::Time::UnscaledNow();
  // The window lasts at least one second and ends on a frame: opened at 10.0 with frames at 10.9
  // and 11.2, it closes at 11.2 and the next is due at 12.2. The peak leaves out the window still
  // open.
  if (now - _lastPlayCountResetTime >= 1.0f) {
    _peakPlaysPerSecond = std::max(_peakPlaysPerSecond, _playsThisSecond);
    _playsThisSecond = 0;
    _lastPlayCountResetTime = now;
  }
  if (now - _lastSnapshotTime >= 1.0f) {
    TakeSnapshot();
    _lastSnapshotTime = now;
  }
}

// Without a registry the last figures stay. Every slot adds its clip's full size, so a 2 MB clip
// used by two entries adds 4 MB.
void AudioRuntimeProfiler::MeasureMemory() {
  if (!_registry) return;
  float sfx = 0.0f;
  for (const AudioEntry& e : _registry->Entries()) sfx += MiB(e.clip);
  float bgm = 0.0f;
  for (const BgmPlaylist& p : _registry->Playlists()) {
    for (const auto& c : p.clips) bgm += MiB(c);
  }
  _currentSfxMemoryMB = sfx;
  _currentBgmMemoryMB = bgm;
}

void AudioRuntimeProfiler::TakeSnapshot() {
  MeasureMemory();
  const auto sources = engine::Runtime::Current().FindAll<engine::AudioSource>();
  const auto playing =
      static_cast<int>(std::count_if(sources.begin(), sources.end(), [](auto* s) { return s->IsPlaying(); }));
  MemorySnapshot s;
  s.timestamp = engine::Time::UnscaledNow();
  s.sfxMemoryMB = _currentSfxMemoryMB;
  s.bgmMemoryMB = _currentBgmMemoryMB;
  s.totalMemoryMB = _currentSfxMemoryMB + _currentBgmMemoryMB;
  s.activeSourceCount = playing;
  // Percentage of all sources found that are playing, so 3 of 12 gives 25; having no sources gives
  // 0 instead of dividing by zero.
  s.poolUtilization =
      sources.empty() ? 0
                      : static_cast<int>(engine::Round(static_cast<float>(playing) / static_cast<float>(sources.size()) * 100.0f));
  _memorySnapshots.push_back(s);
  if (_memorySnapshots.size() > static_cast<std::size_t>(MAX_SNAPSHOTS)) _memorySnapshots.erase(_memorySnapshots.begin());
  const float total = s.totalMemoryMB;
  // Checked on every snapshot, so handlers are called again for as long as the total stays high.
  // Against 25 MB, a total of 26 gives 1.04 and raises exceeded, 24 gives 0.96 and raises the
  // warning, and 22 gives 0.88 and raises neither.
  if (total / MemoryBudgetMB > 1.0f) {
    _onMemoryExceeded.InvokeCatching(LogHandlerError, total);
  } else if (total / MemoryBudgetMB > 0.9f) {
    _onMemoryWarning.InvokeCatching(LogHandlerError, total);
  }
}

void AudioRuntimeProfiler::LogPlayEvent(std::string_view eventId, bool wasPlayed, std::string_view callerInfo) {
  if (!_isProfiling) return;
  _eventLog.push_back({engine::Time::UnscaledNow(), std::string(eventId), std::string(callerInfo), wasPlayed});
  if (_eventLog.size() > static_cast<std::size_t>(MAX_LOG_SIZE)) _eventLog.erase(_eventLog.begin());
  // Counts requests that did not play as well, and goes on counting after old log entries are
  // dropped; only _playsThisSecond is limited to sounds that played.
  const auto it = std::find_if(_playFrequency.begin(), _playFrequency.end(),
                               [&](const auto& p) { return p.first == eventId; });
  if (it == _playFrequency.end()) {
    _playFrequency.emplace_back(std::string(eventId), 1);
  } else {
    ++it->second;
  }
  if (wasPlayed) ++_playsThisSecond;
}

std::vector<AudioEventLogEntry> AudioRuntimeProfiler::GetEventLog(int count) const {
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size and
  // return the whole log.
  const std::size_t n = std::min(_eventLog.size(), static_cast<std::size_t>(std::max(count, 0)));
  return {_eventLog.end() - static_cast<std::ptrdiff_t>(n), _eventLog.end()};
}

std::vector<std::pair<std::string, int>> AudioRuntimeProfiler::GetPlayFrequency(int topN) const {
  auto sorted = _playFrequency;
  // Stable, so ids with equal counts keep the order in which they first appeared.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  if (sorted.size() > static_cast<std::size_t>(std::max(topN, 0))) sorted.resize(static_cast<std::size_t>(std::max(topN, 0)));
  return sorted;
}

std::string AudioRuntimeProfiler::ExportReport() const {
  nlohmann::ordered_json report;
  report["duration"] = engine::Time::UnscaledNow() - _profilingStartTime;
  // Taken from the bounded log, so it stops rising at 200.
  report["totalEventsLogged"] = _eventLog.size();
  report["peakPlaysPerSecond"] = _peakPlaysPerSecond;
  report["currentMemory"] = {{"sfxMB", _currentSfxMemoryMB},
                             {"bgmMB", _currentBgmMemoryMB},
                             {"totalMB", _currentSfxMemoryMB + _currentBgmMemoryMB}};
  auto top = nlohmann::ordered_json::array();
  for (const auto& [id, count] : GetPlayFrequency(10)) top.push_back({{"eventId", id}, {"count", count}});
  report["topPlayedSounds"] = std::move(top);
  report["snapshotCount"] = _memorySnapshots.size();
  return report.dump(4);
}

// Leaves the profiling flag, start time and current memory figures alone, so the reported duration
// keeps running.
void AudioRuntimeProfiler::ClearData() {
  _eventLog.clear();
  _memorySnapshots.clear();
  _playFrequency.clear();
  _playsThisSecond = 0;
  _peakPlaysPerSecond = 0;
}

}  // namespace AudioKit
