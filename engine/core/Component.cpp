/*
 * Forwards a component's enabling, routines and delayed calls to the current runtime, which does
 * the work. Starting something goes through Current(), while stopping, cancelling and querying
 * accept that no runtime exists and then do nothing or return false.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() = default;

// Setting the same value again has no effect. The flag is stored before the runtime is told; a
// component without an owner, or already due for destruction, changes the flag without that
// notice.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) owner_->Transform().NoteChange();
  if (owner_ && !destroyRequested_) Runtime::Current().ComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Runtime::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (auto* rt = Runtime::CurrentOrNull()) rt->StopRoutine(handle);
}

void Component::StopAllRoutines() {
  if (auto* rt = Runtime::CurrentOrNull()) rt->StopRoutinesOf(*this);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
  Runtime::Current().Invoke(*this, std::move(name), delaySeconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
  if (auto* rt = Runtime::CurrentOrNull()) rt->CancelInvoke(*this, name, false);
}

void Component::CancelInvoke() {
  if (auto* rt = Runtime::CurrentOrNull()) rt->CancelInvoke(*this, {}, true);
}

bool Component::IsInvoking(std::string_view name) const {
  auto* rt = Runtime::CurrentOrNull();
  return rt && rt->IsInvoking(*this, name);
}

std::string Component::LogContextName() const { return owner_ ? owner_->Name() : std::string(); }

}  // namespace engine
