/*
 * Keeps a log of what a running sample does and answers questions about the scene's present state.
 * The free functions at the end perform the real action first, then report it to the current
 * SampleProbes if there is one, so samples behave the same without a probe. Events and preference
 * writes are stamped with a frame number that advances at the end of each frame. Object queries
 * look up by name at the moment of the call and give an empty optional when there is nothing to
 * read.
 */
#include "samples/input/harness/SampleProbes.h"

#include <cmath>
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiText.h"
#include "input/controls/ControlSupport.h"

namespace Samples {

namespace {

using CoreModules::InputManagerSystem::UI::DeviceVibration;

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Searches depth first, parent before children, so the object returned is the topmost bad one on
// its branch. Local values are tested because a bad parent would spoil the world values of all its
// descendants and hide the source.
const engine::Object* Walk(const engine::Object& o) {
  const engine::Transform& t = o.Transform();
  const engine::Quaternion q = t.localRotation();
  if (!Finite(t.localPosition()) || !Finite(t.localScale()) || !std::isfinite(q.x) || !std::isfinite(q.y) ||
      !std::isfinite(q.z) || !std::isfinite(q.w))
    return &o;
  for (const engine::Object* child : t.Children()) {
    if (const engine::Object* bad = Walk(*child)) return bad;
  }
  return nullptr;
}

}  // namespace

// The vibration count is shared beyond this object, so its value now is kept as a baseline and
// Vibrations() reports only what came later.
SampleProbes::SampleProbes(engine::Runtime& runtime) : runtime_(runtime), vibrationsAtStart_(DeviceVibration::Count()) {
  // The hook captures `this`, so it must not outlive the object; the destructor removes it.
  // Anything recorded before the first end of frame carries the starting frame number.
  hook_ = runtime_.AddHook(engine::FramePhase::EndOfFrame, 1000, [this] { ++frame_; });
}

SampleProbes::~SampleProbes() { runtime_.RemoveHook(hook_); }

SampleProbes* SampleProbes::Current() {
  engine::Runtime* r = engine::Runtime::CurrentOrNull();
  // Null both when no runtime is current and when the runtime has no probe attached; callers must
  // test for it.
  return r ? r->FindExtension<SampleProbes>() : nullptr;
}

void SampleProbes::Record(std::string name, double value, std::string text) {
  events_.push_back(ProbeEvent{std::move(name), value, std::move(text), frame_});
}

int SampleProbes::Count(std::string_view name) const {
  int n = 0;
  for (const ProbeEvent& e : events_) n += e.name == name ? 1 : 0;
  return n;
}

// Scans from the newest event backwards. The result points at the stored event itself, not at a
// copy as All gives, so do not hold on to it while more is being recorded.
const ProbeEvent* SampleProbes::Last(std::string_view name) const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

std::vector<ProbeEvent> SampleProbes::All(std::string_view name) const {
  std::vector<ProbeEvent> out;
  for (const ProbeEvent& e : events_) {
    if (e.name == name) out.push_back(e);
  }
  return out;
}

int SampleProbes::SoundCount(std::string_view clip) const {
  int n = 0;
  for (const std::string& s : sounds_) n += s == clip ? 1 : 0;
  return n;
}

void SampleProbes::RecordPreference(std::string key, std::string value) {
  preferences_.push_back(PreferenceWrite{std::move(key), std::move(value), frame_});
}

// Counts from this probe's construction, not from the start of the process.
int SampleProbes::Vibrations() const { return DeviceVibration::Count() - vibrationsAtStart_; }

std::vector<std::string> SampleProbes::Errors() const {
  std::vector<std::string> out;
  for (const engine::LogEntry& e : log_.Entries()) {
    // Exceptions count as errors; warnings and lower levels are left out.
    if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception) out.push_back(e.message);
  }
  return out;
}

std::optional<engine::Vector3> SampleProbes::Position(std::string_view object) const {
  const engine::Object* o = runtime_.FindByName(object);
  if (!o) return std::nullopt;
  // This is the world position, whereas Scale below answers the local scale, without the parents'
  // share.
  return o->Transform().position();
}

std::optional<engine::Vector3> SampleProbes::EulerAngles(std::string_view object) const {
  const engine::Object* o = runtime_.FindByName(object);
  if (!o) return std::nullopt;
  return o->Transform().eulerAngles();
}

std::optional<engine::Vector3> SampleProbes::Scale(std::string_view object) const {
  const engine::Object* o = runtime_.FindByName(object);
  if (!o) return std::nullopt;
  return o->Transform().localScale();
}

std::optional<std::string> SampleProbes::Text(std::string_view object) const {
  const engine::Object* o = runtime_.FindByName(object);
  if (!o) return std::nullopt;
  const auto* text = o->GetComponent<engine::UiText>();
  // An object without a text component answers the same as a missing object. An empty string
  // therefore means a text that is really blank.
  if (!text) return std::nullopt;
  return text->text;
}

// Stops at the first bad object, root by root, and answers its name; an empty string means that
// none was found.
std::string SampleProbes::FirstNonFiniteTransform() const {
  for (const engine::Object* root : runtime_.RootObjects()) {
    if (const engine::Object* bad = Walk(*root)) return bad->Name();
  }
  return {};
}

// ---- helpers ----

void Note(std::string name, double value, std::string text) {
  // Without a current probe the note is simply dropped, so samples may call this at any time.
  if (SampleProbes* p = SampleProbes::Current()) p->Record(std::move(name), value, std::move(text));
}

void PlaySound(const engine::Handle<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip,
               float volume) {
  engine::AudioSource* s = source.Get();
  // A source that is gone or a null clip ends the call before anything is recorded, so a recorded
  // sound is one that was really asked to play.
  if (!s || !clip) return;
  s->PlayOneShot(clip, volume);
  if (SampleProbes* p = SampleProbes::Current()) p->RecordSound(clip->Name());
}

void PlayParticles(const engine::Handle<engine::ParticleSystem>& effect) {
  engine::ParticleSystem* e = effect.Get();
  if (!e) return;
  e->Play();
  // Starts and stops go to the same record, told apart by the first word: an effect on an object
  // "Sparks" gives "Play Sparks" and later "Stop Sparks".
  if (SampleProbes* p = SampleProbes::Current()) p->RecordParticles("Play " + e->Owner().Name());
}

void StopParticles(const engine::Handle<engine::ParticleSystem>& effect) {
  engine::ParticleSystem* e = effect.Get();
  if (!e) return;
  e->Stop();
  if (SampleProbes* p = SampleProbes::Current()) p->RecordParticles("Stop " + e->Owner().Name());
}

void StorePreference(std::string_view key, std::string_view value) {
  // The value goes to the store in its own type; the probe gets it as text, so that strings, ints
  // and floats fit in one list.
  engine::StoredPreferences::SetString(key, value);
  if (SampleProbes* p = SampleProbes::Current()) p->RecordPreference(std::string(key), std::string(value));
}

void StorePreference(std::string_view key, int value) {
  engine::StoredPreferences::SetInt(key, value);
  if (SampleProbes* p = SampleProbes::Current()) p->RecordPreference(std::string(key), std::to_string(value));
}

void StorePreference(std::string_view key, float value) {
  engine::StoredPreferences::SetFloat(key, value);
  // The float is recorded in the formatter's shortest form, so compare the text with that and not
  // with std::to_string, which would write 0.5 as "0.500000".
  if (SampleProbes* p = SampleProbes::Current()) p->RecordPreference(std::string(key), engine::FormatFloatShortest(value));
}

// PlaySound reports a clip by name, so give each clip a name of its own if its plays are to be
// counted apart.
std::shared_ptr<engine::AudioClip> SilentClip(const std::string& name, int samples) {
  return engine::AudioClip::Create(name, samples, 1, 48000);
}

}  // namespace Samples
