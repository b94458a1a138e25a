#pragma once
// What a sample run lets its assertions read: events a sample noted by name, the sounds,
// particle effects and stored-preference writes it made through the helpers below, the
// device vibrations, every log entry of the run, and transforms and texts by object name.
// A runtime extension, so sample components reach it through the current runtime; outside
// a harness run (no probes made) the helpers still do their work and record nothing.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace Samples {

struct ProbeEvent {
  std::string name;
  double value = 0.0;
  std::string text;
  int frame = 0;  // frames stepped when it was noted
};

struct PreferenceWrite {
  std::string key;
  std::string value;  // as text
  int frame = 0;
};

class SampleProbes final : public engine::RuntimeExtension {
 public:
  explicit SampleProbes(engine::Runtime& runtime);
  ~SampleProbes() override;

  // The current runtime's probes when a harness made them, else null.
  static SampleProbes* Current();

  int Frame() const { return frame_; }

  // Events by name.
  void Record(std::string name, double value = 0.0, std::string text = {});
  const std::vector<ProbeEvent>& Events() const { return events_; }
  int Count(std::string_view name) const;
  const ProbeEvent* Last(std::string_view name) const;
  std::vector<ProbeEvent> All(std::string_view name) const;

  // Feedback (recorded by the helpers below; vibrations counted from the device).
  const std::vector<std::string>& Sounds() const { return sounds_; }
  int SoundCount(std::string_view clip) const;
  const std::vector<std::string>& ParticleCalls() const { return particles_; }  // "Play <object>", "Stop <object>"
  const std::vector<PreferenceWrite>& PreferenceWrites() const { return preferences_; }
  int Vibrations() const;
  void RecordSound(std::string clip) { sounds_.push_back(std::move(clip)); }
  void RecordParticles(std::string call) { particles_.push_back(std::move(call)); }
  void RecordPreference(std::string key, std::string value);

  // The log since the probes were made.
  const std::vector<engine::LogEntry>& LogEntries() const { return log_.Entries(); }
  // Error and exception lines, in order.
  std::vector<std::string> Errors() const;

  // Transforms and texts of active objects found by name.
  std::optional<engine::Vector3> Position(std::string_view object) const;
  std::optional<engine::Vector3> EulerAngles(std::string_view object) const;
  std::optional<engine::Vector3> Scale(std::string_view object) const;
  std::optional<std::string> Text(std::string_view object) const;
  // The first object (in hierarchy order) whose transform holds a NaN or infinity, by name;
  // empty when every transform is finite.
  std::string FirstNonFiniteTransform() const;

 private:
  engine::Runtime& runtime_;
  int hook_ = 0;
  int frame_ = 0;
  int vibrationsAtStart_ = 0;
  engine::LogCapture log_;
  std::vector<ProbeEvent> events_;
  std::vector<std::string> sounds_;
  std::vector<std::string> particles_;
  std::vector<PreferenceWrite> preferences_;
};

// ---- helpers sample code calls; each does the real work and records it when probed ----

// Notes an event of the sample by name.
void Note(std::string name, double value = 0.0, std::string text = {});
// A one-shot of `clip` on `source`; nothing (and nothing recorded) when either is missing.
void PlaySound(const engine::Handle<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip,
               float volume = 1.0f);
void PlayParticles(const engine::Handle<engine::ParticleSystem>& effect);
void StopParticles(const engine::Handle<engine::ParticleSystem>& effect);
void StorePreference(std::string_view key, std::string_view value);
void StorePreference(std::string_view key, int value);
void StorePreference(std::string_view key, float value);

// A short silent clip for a scene's sounds: the probes know sounds by clip name.
std::shared_ptr<engine::AudioClip> SilentClip(const std::string& name, int samples = 480);

}  // namespace Samples
