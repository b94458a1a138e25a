/*
 * Holds the application's one save manager and drives its auto-save. Bootstrap stores the manager,
 * then builds a scheduler that points at it; from there frame updates tick that scheduler, and
 * pause, focus loss and quit flush it.
 */
#include "kits/save/autosave/SaveSystemRunner.h"

#include "engine/core/Time.h"
#include "kits/save/autosave/AutoSaveBehaviour.h"

namespace CoreModules::SaveLoadSystem {

std::shared_ptr<SaveManager>& SaveSystemRunner::ServiceRef() {
  static std::shared_ptr<SaveManager> service;
  return service;
}

std::shared_ptr<SaveManager> SaveSystemRunner::Bootstrap(const SaveSystemConfig& config,
                                                         std::shared_ptr<MigrationRunner> migrations) {
  // Validation works on a copy, since the caller's config is const.
  SaveSystemConfig checked = config;
  checked.OnValidate();
  ServiceRef() = SaveManager::FromConfig(checked, std::move(migrations));
  SetUpAutoSave(checked.enableAutoSave, checked.autoSaveInterval);
  return ServiceRef();
}

std::shared_ptr<SaveManager> SaveSystemRunner::Bootstrap(std::shared_ptr<SaveManager> service, bool enableAutoSave,
                                                         float interval) {
  ServiceRef() = std::move(service);
  SetUpAutoSave(enableAutoSave, interval);
  return ServiceRef();
}

void SaveSystemRunner::SetUpAutoSave(bool enabled, float interval) {
  AutoSaveTypes::Register();
  SaveSystemRunner* runner = Instance();
  if (!runner) return;
  // The scheduler gets a raw pointer that ServiceRef keeps alive, so the manager must be stored
  // first and a replaced manager needs a new scheduler. The new one starts without a dirty check
  // and with its timer at zero.
  runner->_autoSave = std::make_unique<AutoSaveScheduler>(ServiceRef().get(), interval, "default", enabled);
  if (enabled && ServiceRef()) ServiceRef()->SetSkipUnchanged(true);
}

void SaveSystemRunner::SetDirtyCheck(std::function<bool()> dirtyCheck) {
  if (!Exists()) return;
  if (AutoSaveScheduler* scheduler = Instance()->Scheduler()) scheduler->DirtyCheck = std::move(dirtyCheck);
}

engine::RoutineHandle SaveSystemRunner::SaveAllChunked(std::string slot, int itemsPerFrame,
                                                       std::function<void(const SaveResult&)> onComplete) {
  // The local copy keeps the manager alive through this call.
  const std::shared_ptr<SaveManager> service = ServiceRef();
  SaveSystemRunner* runner = Instance();
  if (!service || !runner) return {};
  return runner->StartRoutine(service->SaveAllChunked(std::move(slot), itemsPerFrame, std::move(onComplete)));
}

void SaveSystemRunner::Flush() {
  if (_autoSave) _autoSave->Flush();
}

void SaveSystemRunner::OnUpdate() {
  // Unscaled time keeps auto-save going while the game is paused by time scale.
  if (_autoSave) _autoSave->Tick(engine::Time::UnscaledDeltaTime());
}

void SaveSystemRunner::OnApplicationPause(bool paused) {
  if (paused) Flush();
}

void SaveSystemRunner::OnApplicationFocus(bool focused) {
  if (!focused) Flush();
}

void SaveSystemRunner::OnApplicationQuit() {
  // The last save comes before the base class handles the quit.
  Flush();
  SingletonBase::OnApplicationQuit();
}

}  // namespace CoreModules::SaveLoadSystem
