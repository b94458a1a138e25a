/*
 * Holds a tree of volume groups in decibels and the named snapshots that move all of them to
 * stored levels. A fade has no update step: a transition writes its start, length and both end
 * levels into each group, and a group works out its present level from the runtime clock whenever
 * it is read. The mixer owns its groups and snapshots, and the pointers it hands out share
 * ownership of the mixer itself, so holding one group keeps the whole tree alive.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// The unscaled frame clock; without a runtime every transition is already over.
std::optional<double> ClockNow() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return std::nullopt;
  return rt->TimeData().unscaledTime;
}

float ClampDb(float db) {
  // std::clamp would pass NaN on into the gains; it counts as silence instead.
  if (std::isnan(db)) return AudioMixer::MinVolumeDb;
  return std::clamp(db, AudioMixer::MinVolumeDb, AudioMixer::MaxVolumeDb);
}

// A number from an asset as a float: values past the float range would be undefined.
float JsonDb(const nlohmann::json& value) {
  // Clamped while still a double: 1e300 becomes the maximum volume before the narrowing cast.
  const double db = value.get<double>();
  return std::isnan(db) ? AudioMixer::MinVolumeDb
                        : static_cast<float>(std::clamp(db, double{AudioMixer::MinVolumeDb}, double{AudioMixer::MaxVolumeDb}));
}

// Transitions end on the frame whose clock reaches their end, despite summed frame rounding.
constexpr double kClockEpsilon = 1e-9;

}  // namespace

float DecibelsToGain(float db) {
  // The lowest level means true silence, not merely a very small factor. Above it, each 20 dB is a
  // factor of ten, so 0 dB gives 1.
  if (db <= AudioMixer::MinVolumeDb) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

// --- groups ----------------------------------------------------------------------------------

float AudioMixerGroup::VolumeDb() const {
  // Outside a fade, or once it is over, the answer is restDb_. A finished fade needs no tidying
  // up: moving_ may stay set, because t has passed 1.
  if (!moving_) return restDb_;
  const std::optional<double> now = ClockNow();
  if (!now || length_ <= 0.0) return restDb_;
  const double t = (*now - start_ + kClockEpsilon) / length_;
  if (t >= 1.0) return restDb_;
  if (t <= 0.0) return fromDb_;
  // The blend is linear in decibels, not in gain. One second into a two-second fade from 0 to -20
  // dB, t is 0.5 and the level is -10 dB.
  return fromDb_ + (restDb_ - fromDb_) * static_cast<float>(t);
}

void AudioMixerGroup::SetVolumeDb(float db) {
  restDb_ = ClampDb(db);
  // Cancels a running fade, so the new level applies at once instead of being blended in.
  moving_ = false;
}

float AudioMixerGroup::Gain() const {
  float gain = 1.0f;
  // Gains multiply up to the master: -10 dB under a parent at -10 dB gives about 0.316 * 0.316 =
  // 0.1. A silent parent silences everything below it.
  for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= DecibelsToGain(g->VolumeDb());
  return gain;
}

// --- snapshots -------------------------------------------------------------------------------

float AudioMixerSnapshot::VolumeDb(const AudioMixerGroup& group) const {
  const auto it = volumes_.find(group.Name());
  // A group the snapshot does not name goes back to its default level; it does not keep the one it
  // has now.
  return it == volumes_.end() ? group.DefaultVolumeDb() : it->second;
}

void AudioMixerSnapshot::TransitionTo(float seconds) { mixer_->TransitionToSnapshot(*this, seconds); }

// --- the mixer -------------------------------------------------------------------------------

AudioMixer::AudioMixer(Key, std::string name) : name_(std::move(name)) {
  // The master is made here and stays first in the list, so groups_.front() is valid for every
  // mixer.
  groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, nullptr, "Master", 0.0f)));
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  return std::make_shared<AudioMixer>(Key{}, std::move(name));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Master() const {
  // The aliasing constructor points at the group but counts references on the mixer. It needs the
  // mixer to be owned by a shared pointer, which Create sees to.
  return std::shared_ptr<AudioMixerGroup>(shared_from_this(), groups_.front().get());
}

// Null for an empty name, a name already taken or an unknown parent. As the parent must exist
// first, the tree cannot contain a cycle, and the walk in Gain ends.
std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::string_view parent, float volumeDb) {
  if (name.empty() || FindGroup(name)) return nullptr;
  auto parentGroup = FindGroup(parent);
  if (!parentGroup) return nullptr;
  // Children hold plain pointers to their parent. Each group has its own allocation, so those
  // pointers survive when the vector grows.
  groups_.push_back(
      std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, parentGroup.get(), std::move(name), ClampDb(volumeDb))));
  return std::shared_ptr<AudioMixerGroup>(shared_from_this(), groups_.back().get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_) {
    if (g->Name() == name) return std::shared_ptr<AudioMixerGroup>(shared_from_this(), g.get());
  }
  return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::Groups() const {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  for (const auto& g : groups_) out.emplace_back(shared_from_this(), g.get());
  return out;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string name,
                                                            std::map<std::string, float, std::less<>> volumesDb) {
  if (name.empty() || FindSnapshot(name)) return nullptr;
  std::map<std::string, float, std::less<>> kept;
  for (auto& [group, db] : volumesDb) {
    // Levels for unknown groups are dropped here without a message; a group added later under such
    // a name takes its default in this snapshot.
    if (FindGroup(group)) kept.emplace(group, ClampDb(db));
  }
  snapshots_.push_back(std::unique_ptr<AudioMixerSnapshot>(new AudioMixerSnapshot(*this, std::move(name), std::move(kept))));
  return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), snapshots_.back().get());
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) const {
  for (const auto& s : snapshots_) {
    if (s->Name() == name) return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), s.get());
  }
  return nullptr;
}

std::vector<std::string> AudioMixer::SnapshotNames() const {
  std::vector<std::string> out;
  for (const auto& s : snapshots_) out.push_back(s->Name());
  return out;
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds) {
  // Levels are looked up by group name, so a snapshot of another mixer could match by accident; it
  // is ignored.
  if (snapshot.mixer_ != this) return;
  const std::optional<double> now = ClockNow();
  // NaN and negative times become 0, which makes the change immediate.
  const double length = std::isnan(seconds) ? 0.0 : std::max(0.0, static_cast<double>(seconds));
  for (auto& g : groups_) {
    // Must be read before the fields below are overwritten, since VolumeDb depends on them. A fade
    // interrupted halfway from 0 to -20 dB therefore continues from -10 dB without a jump.
    const float from = g->VolumeDb();
    g->restDb_ = snapshot.VolumeDb(*g);
    // Without a clock there is nothing to measure a fade by, so the target level applies at once.
    g->moving_ = now.has_value() && length > 0.0;
    g->fromDb_ = from;
    g->start_ = now.value_or(0.0);
    g->length_ = length;
  }
  // Names the target as soon as the transition starts, not when the fade ends.
  current_ = snapshot.Name();
}

// --- assets ----------------------------------------------------------------------------------

std::shared_ptr<AudioMixer> AudioMixer::FromJsonText(std::string_view text, std::string_view assetName) {
  const std::string where = "[Audio] Mixer '" + std::string(assetName) + "'";
  nlohmann::json j;
  std::string error;
  if (!JsonReader::TryParse(text, j, error)) {
    Log::Error(where + " is not valid JSON (" + error + "); no mixer is made");
    return nullptr;
  }
  if (!j.is_object()) {
    Log::Error(where + " is not a JSON object; no mixer is made");
    return nullptr;
  }
  std::string name(assetName);
  // A "name" string in the asset replaces the asset name for the mixer; the log lines keep using
  // the asset name.
  if (const auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
  auto mixer = Create(name);

  // Groups are read before snapshots, because snapshot levels are checked against the groups that
  // exist. Within the list a parent has to come before its children.
  if (const auto groups = j.find("groups"); groups != j.end()) {
    if (!groups->is_array()) {
      Log::Warning(where + ": 'groups' is not a list; only the master group exists");
    } else {
      for (const auto& g : *groups) {
        const auto n = g.is_object() ? g.find("name") : g.end();
        if (!g.is_object() || n == g.end() || !n->is_string()) {
          Log::Warning(where + ": a group without a name is left out");
          continue;
        }
        const std::string groupName = n->get<std::string>();
        float db = 0.0f;
        if (const auto v = g.find("volumeDb"); v != g.end()) {
          if (v->is_number()) {
            db = JsonDb(*v);
          } else {
            Log::Warning(where + ": group '" + groupName + "' has a volume that is not a number; 0 dB is used");
          }
        }
        // The master already exists, so its entry only sets its level and any "parent" is ignored.
        // The default is set as well, so snapshots that leave it out return to this level.
        if (groupName == "Master") {
          mixer->groups_.front()->defaultDb_ = mixer->groups_.front()->restDb_ = ClampDb(db);
          continue;
        }
        std::string parent = "Master";
        if (const auto p = g.find("parent"); p != g.end() && p->is_string()) parent = p->get<std::string>();
        // Tested apart from AddGroup, which answers null for a duplicate too, so that the warning
        // can name the cause.
        if (mixer->FindGroup(groupName)) {
          Log::Warning(where + ": group '" + groupName + "' is defined twice; the first is kept");
        } else if (!mixer->AddGroup(groupName, parent, db)) {
          Log::Warning(where + ": group '" + groupName + "' names an unknown parent '" + parent + "'; it is left out");
        }
      }
    }
  }

  if (const auto snapshots = j.find("snapshots"); snapshots != j.end()) {
    if (!snapshots->is_array()) {
      Log::Warning(where + ": 'snapshots' is not a list; the mixer has no snapshots");
    } else {
      for (const auto& s : *snapshots) {
        const auto n = s.is_object() ? s.find("name") : s.end();
        if (!s.is_object() || n == s.end() || !n->is_string() || n->get<std::string>().empty()) {
          Log::Warning(where + ": a snapshot without a name is left out");
          continue;
        }
        const std::string snapName = n->get<std::string>();
        std::map<std::string, float, std::less<>> volumes;
        // A snapshot without usable "volumes" is still made; it brings every group back to its
        // default.
        if (const auto v = s.find("volumes"); v != s.end() && v->is_object()) {
          for (auto it = v->begin(); it != v->end(); ++it) {
            if (!mixer->FindGroup(it.key())) {
              Log::Warning(where + ": snapshot '" + snapName + "' names an unknown group '" + it.key() + "'");
            } else if (!it.value().is_number()) {
              Log::Warning(where + ": snapshot '" + snapName + "' has a volume for '" + it.key() +
                           "' that is not a number");
            } else {
              volumes.emplace(it.key(), JsonDb(it.value()));
            }
          }
        }
        // Empty names were turned away above, so null can only mean a duplicate here.
        if (!mixer->AddSnapshot(snapName, std::move(volumes))) {
          Log::Warning(where + ": snapshot '" + snapName + "' is defined twice; the first is kept");
        }
      }
    }
  }
  return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::LoadAsset(std::string_view path) {
  const std::optional<std::string> text = Resources::LoadText(path);
  if (!text) {
    Log::Error("[Audio] Mixer asset '" + std::string(path) + "' is missing; no mixer is made");
    return nullptr;
  }
  const auto slash = path.find_last_of('/');
  // "audio/main" gives the asset name "main".
  return FromJsonText(*text, slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace engine
