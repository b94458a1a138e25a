#pragma once
// Our mixer: a tree of groups under "Master", each with a volume in decibels, and named
// snapshots that move every group to its stored volume over a given time. Transitions
// run on the unscaled frame clock (audio never slows with the time scale) and are
// evaluated when read, so a group holds exactly the snapshot's value once the transition
// time has passed. Groups and snapshots are handed out as shared pointers that keep their
// mixer alive. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  const std::string& Name() const { return name_; }
  AudioMixer& Mixer() const { return *mixer_; }
  AudioMixerGroup* Parent() const { return parent_; }
  // The volume now, with a running transition applied.
  float VolumeDb() const;
  // Clamped to the mixer's range; ends this group's part of a running transition.
  void SetVolumeDb(float db);
  // The volume the group was defined with; snapshots that do not name the group go back to it.
  float DefaultVolumeDb() const { return defaultDb_; }
  // Linear gain of this group and every group above it.
  float Gain() const;

 private:
  friend class AudioMixer;
  AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, std::string name, float db)
      : mixer_(&mixer), parent_(parent), name_(std::move(name)), defaultDb_(db), restDb_(db) {}

  AudioMixer* mixer_;
  AudioMixerGroup* parent_;
  std::string name_;
  float defaultDb_;
  float restDb_;
  // A running transition: from `fromDb_` at `start_` to `restDb_` at `start_ + length_`.
  bool moving_ = false;
  float fromDb_ = 0.0f;
  double start_ = 0.0;
  double length_ = 0.0;
};

class AudioMixerSnapshot {
 public:
  const std::string& Name() const { return name_; }
  AudioMixer& Mixer() const { return *mixer_; }
  // The volume this snapshot gives a group (its default when the snapshot does not name it).
  float VolumeDb(const AudioMixerGroup& group) const;
  void TransitionTo(float seconds);

 private:
  friend class AudioMixer;
  AudioMixerSnapshot(AudioMixer& mixer, std::string name, std::map<std::string, float, std::less<>> volumes)
      : mixer_(&mixer), name_(std::move(name)), volumes_(std::move(volumes)) {}

  AudioMixer* mixer_;
  std::string name_;
  std::map<std::string, float, std::less<>> volumes_;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  static constexpr float MinVolumeDb = -80.0f;  // silence
  static constexpr float MaxVolumeDb = 20.0f;

  // A mixer holding only its "Master" group at 0 dB.
  static std::shared_ptr<AudioMixer> Create(std::string name);
  // A mixer from its JSON text:
  //   {"name": "...", "groups": [{"name": "Music", "parent": "Master", "volumeDb": 0}, ...],
  //    "snapshots": [{"name": "Win", "volumes": {"Music": -12}}, ...]}
  // The master group always exists and needs no entry. Entries that cannot be used (an
  // unknown parent, a repeated name, a volume for an unknown group) are logged and left out;
  // text that is not such an object gives null with an error line naming `assetName`.
  static std::shared_ptr<AudioMixer> FromJsonText(std::string_view text, std::string_view assetName);
  // The text asset at `path` (see engine::Resources); null, logged, when missing or broken.
  static std::shared_ptr<AudioMixer> LoadAsset(std::string_view path);

  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& Name() const { return name_; }
  std::shared_ptr<AudioMixerGroup> Master() const;
  // Null when the name is taken or the parent is unknown.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::string_view parent = "Master",
                                            float volumeDb = 0.0f);
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
  std::vector<std::shared_ptr<AudioMixerGroup>> Groups() const;  // definition order

  // Null when the name is taken. Volumes of unknown groups are ignored.
  std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string name, std::map<std::string, float, std::less<>> volumesDb);
  std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name) const;
  std::vector<std::string> SnapshotNames() const;  // definition order

  // Every group moves from its volume now to the snapshot's over max(seconds, 0).
  void TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds);
  // The snapshot most recently transitioned to; empty before the first.
  const std::string& CurrentSnapshotName() const { return current_; }

 private:
  struct Key {};

 public:
  AudioMixer(Key, std::string name);

 private:
  std::string name_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
  std::string current_;
};

// Decibels to linear gain: MinVolumeDb and below are silence.
float DecibelsToGain(float db);

}  // namespace engine
