/*
 * Moves state between engine parts and the State records that a save manager stores. An enabled
 * component enters the service's registry; SaveAll then asks it for a boxed State, and LoadAll
 * hands one back for it to write into its part. The pairs follow one pattern: capture returns null
 * without the part, restore returns early without the part or a matching record. Loading by type
 * name relies on AutoSaveTypes::Register having run, which the runner does during Bootstrap.
 */
#include "kits/save/autosave/AutoSaveComponents.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "kits/save/autosave/SaveSystemRunner.h"

namespace CoreModules::SaveLoadSystem {

using autosave_detail::Part;

// Worked out afresh on each call, so renaming the object changes the key while saveKey is empty.
// Two auto-save components on one object both fall back to its name; give them distinct saveKeys,
// such as "crate.audio" and "crate.time".
std::string AutoSaveBehaviour::SaveKey() const { return saveKey.empty() ? Owner().Name() : saveKey; }

// Registration is tried once per enable, so Bootstrap has to come before the component is enabled.
// Without a runner or a service this does nothing.
void AutoSaveBehaviour::OnEnable() {
  if (SaveSystemRunner::Exists() && SaveSystemRunner::Service()) SaveSystemRunner::Service()->Registry().Register(this);
}

// The same guard as in OnEnable: once the runner is gone there is nothing to leave. The component
// passes itself, not its key, so a later component that took over the key stays registered.
void AutoSaveBehaviour::OnDisable() {
  if (SaveSystemRunner::Exists() && SaveSystemRunner::Service()) {
    SaveSystemRunner::Service()->Registry().Unregister(this);
  }
}

// A new component needs a line here as well as a QV_REFLECT entry for its State; without it
// LoadAll has no type to rebuild the record from.
void AutoSaveTypes::Register() {
  engine::TypeRegistry& types = engine::TypeRegistry::Shared();
  types.Register<TransformAutoSave::State>();
  types.Register<AnimatorParametersAutoSave::State>();
  types.Register<AudioSourceAutoSave::State>();
  types.Register<CanvasGroupAutoSave::State>();
  types.Register<PlaytimeTracker::State>();
  types.Register<Rigidbody2DAutoSave::State>();
  types.Register<RigidbodyAutoSave::State>();
  types.Register<SpriteRendererAutoSave::State>();
}

// ---- transform

std::unique_ptr<engine::RecordBox> TransformAutoSave::CaptureState() {
  const engine::Transform& t = Transform();
  // All three values are captured whatever the save flags say. The flags are read only on restore,
  // so switching one on later also works with an older save.
  return MakeSaveState(State{t.localPosition(), t.localRotation(), t.localScale()});
}

void TransformAutoSave::RestoreState(const engine::RecordBox* state) {
  const State* s = StateAs<State>(state);
  if (!s) return;
  engine::Transform& t = Transform();
  // Values are local, relative to the parent. With saveRotation off, a load puts the position back
  // to (1, 2, 3) and leaves the current rotation alone.
  if (savePosition) t.SetLocalPosition(s->pos);
  if (saveRotation) t.SetLocalRotation(s->rot);
  if (saveScale) t.SetLocalScale(s->scale);
}

// ---- animator

std::unique_ptr<engine::RecordBox> AnimatorParametersAutoSave::CaptureState() {
  engine::Animator* animator = Part(*this, _animator);
  if (!animator) return nullptr;
  State s;
  // An animator without a controller still yields a State, with empty lists, not null.
  if (const auto& controller = animator->Controller()) {
    for (const engine::AnimatorParameter& p : controller->Parameters()) {
      switch (p.type) {
        case engine::AnimatorParameterType::Float:
          // The name is stored while the value is read by hash; restore sets by name, so a saved
          // value follows its parameter even if the controller's parameter order changes.
          s.floatNames.push_back(p.name);
          s.floatVals.push_back(animator->GetFloat(p.nameHash));
          break;
        case engine::AnimatorParameterType::Int:
          s.intNames.push_back(p.name);
          s.intVals.push_back(animator->GetInteger(p.nameHash));
          break;
        case engine::AnimatorParameterType::Bool:
          s.boolNames.push_back(p.name);
          s.boolVals.push_back(animator->GetBool(p.nameHash));
          break;
        // Triggers are momentary requests rather than lasting values, so they are left out of the
        // record.
        case engine::AnimatorParameterType::Trigger: break;
      }
    }
  }
  return MakeSaveState(std::move(s));
}

void AnimatorParametersAutoSave::RestoreState(const engine::RecordBox* state) {
  const State* s = StateAs<State>(state);
  engine::Animator* animator = Part(*this, _animator);
  if (!s || !animator || !animator->HasController()) return;
  // Stopping at the shorter list keeps both indexes in range for a damaged or edited record: three
  // names with two values set the first two parameters.
  for (std::size_t i = 0; i < std::min(s->floatNames.size(), s->floatVals.size()); ++i) {
    animator->SetFloat(s->floatNames[i], s->floatVals[i]);
  }
  for (std::size_t i = 0; i < std::min(s->intNames.size(), s->intVals.size()); ++i) {
    animator->SetInteger(s->intNames[i], s->intVals[i]);
  }
  for (std::size_t i = 0; i < std::min(s->boolNames.size(), s->boolVals.size()); ++i) {
    animator->SetBool(s->boolNames[i], s->boolVals[i]);
  }
}

// ---- audio source

std::unique_ptr<engine::RecordBox> AudioSourceAutoSave::CaptureState() {
  engine::AudioSource* source = Part(*this, _source);
  if (!source) return nullptr;
  // The values fill State in the order its fields are declared; a reordered struct needs the same
  // change here.
  return MakeSaveState(State{source->Volume(), source->Pitch(), source->PlaybackTime(), source->Loop(),
                             source->Mute(), source->IsPlaying()});
}

void AudioSourceAutoSave::RestoreState(const engine::RecordBox* state) {
  const State* s = StateAs<State>(state);
  engine::AudioSource* source = Part(*this, _source);
  if (!s || !source) return;
  source->SetVolume(s->volume);
  source->SetPitch(s->pitch);
  source->SetLoop(s->loop);
  source->SetMute(s->mute);
  // The position matters only for a source that was playing and has a clip. Otherwise playback is
  // left as it is and only the four settings above apply.
  if (s->wasPlaying && source->Clip()) {
    // The engine's Play restarts a playing source, so play first, then place the position.
    if (!source->IsPlaying()) source->Play();
    // The position is kept 0.01 s short of the clip's end: a saved 12 s in a 10 s clip becomes
    // 9.99 s. The inner max gives 0 for clips shorter than 0.01 s.
    source->SetPlaybackTime(std::min(s->time, std::max(0.0f, source->Clip()->Length() - 0.01f)));
  }
}

// ---- canvas group

std::unique_ptr<engine::RecordBox> CanvasGroupAutoSave::CaptureState() {
  engine::CanvasGroup* group = Part(*this, _group);
  if (!group) return nullptr;
  return MakeSaveState(State{group->alpha, group->interactable, group->blocksRaycasts});
}

void CanvasGroupAutoSave::RestoreState(const engine::RecordBox* state) {
  const State* s = StateAs<State>(state);
  engine::CanvasGroup* group = Part(*this, _group);
  if (!s || !group) return;
  group->alpha = s->alpha;
  group->interactable = s->interactable;
  group->blocksRaycasts = s->blocksRaycasts;
}

// ---- play time

void PlaytimeTracker::AddSeconds(double seconds) { _totalSeconds = std::max(0.0, _totalSeconds + seconds); }

void PlaytimeTracker::OnUpdate() {
  // Unscaled time keeps the count running while the game's time scale is 0.
  if (_counting) _totalSeconds += engine::Time::UnscaledDeltaTime();
}

std::unique_ptr<engine::RecordBox> PlaytimeTracker::CaptureState() { return MakeSaveState(State{_totalSeconds}); }

void PlaytimeTracker::RestoreState(const engine::RecordBox* state) {
  // The saved total replaces the current one and is not added to it; time counted since the save
  // is lost on load.
  if (const State* s = StateAs<State>(state)) _totalSeconds = s->total;
}

// ---- bodies

std::unique_ptr<engine::RecordBox> Rigidbody2DAutoSave::CaptureState() {
  engine::RigidBody2D* body = Part(*this, _body);
  if (!body) return nullptr;
  // Only motion is recorded. Position and rotation need a TransformAutoSave with a key of its own.
  return MakeSaveState(State{body->Velocity(), body->AngularVelocity()});
}

void Rigidbody2DAutoSave::RestoreState(const engine::RecordBox* state) {
  const State* s = StateAs<State>(state);
  engine::RigidBody2D* body = Part(*this, _body);
  if (!s || !body) return;
  body->SetVelocity(s->velocity);
  body->SetAngularVelocity(s->angularVelocity);
}

std::unique_ptr<engine::RecordBox> RigidbodyAutoSave::CaptureState() {
  engine::RigidBody* body = Part(*this, _body);
  if (!body) return nullptr;
  return MakeSaveState(State{body->Velocity(), body->AngularVelocity(), body->IsKinematic()});
}

void RigidbodyAutoSave::RestoreState(const engine::RecordBox* state) {
  const State* s = StateAs<State>(state);
  engine::RigidBody* body = Part(*this, _body);
  if (!s || !body) return;
  // The kinematic flag goes first, so the velocities are set on a body that is already in its
  // restored mode.
  body->SetKinematic(s->isKinematic);
  body->SetVelocity(s->velocity);
  body->SetAngularVelocity(s->angularVelocity);
}

// ---- sprite renderer

std::unique_ptr<engine::RecordBox> SpriteRendererAutoSave::CaptureState() {
  engine::SpriteRenderer* r = Part(*this, _renderer);
  if (!r) return nullptr;
  // Enabled() here is the renderer's own switch, not that of this component, so a hidden sprite
  // comes back hidden.
  return MakeSaveState(State{r->color, r->flipX, r->flipY, r->Enabled(), r->sortingOrder});
}

void SpriteRendererAutoSave::RestoreState(const engine::RecordBox* state) {
  const State* s = StateAs<State>(state);
  engine::SpriteRenderer* r = Part(*this, _renderer);
  if (!s || !r) return;
  r->color = s->color;
  r->flipX = s->flipX;
  r->flipY = s->flipY;
  r->SetEnabled(s->enabled);
  r->sortingOrder = s->sortingOrder;
}

}  // namespace CoreModules::SaveLoadSystem
