#pragma once
// The application's save manager and its auto-save: a persistent singleton that ticks the
// scheduler each frame on unscaled time and flushes it when the application pauses, loses
// focus or quits. Set up once with Bootstrap. Main thread.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "kits/save/MigrationRunner.h"
#include "kits/save/SaveManager.h"
#include "kits/save/SaveSystemConfig.h"
#include "kits/save/SingletonBase.h"
#include "kits/save/autosave/AutoSaveScheduler.h"

namespace CoreModules::SaveLoadSystem {

class SaveSystemRunner final : public SingletonBase<SaveSystemRunner> {
 public:
  static constexpr std::string_view SingletonName() { return "SaveSystemRunner"; }

  static std::shared_ptr<SaveManager> Bootstrap(const SaveSystemConfig& config,
                                                std::shared_ptr<MigrationRunner> migrations = nullptr);
  static std::shared_ptr<SaveManager> Bootstrap(std::shared_ptr<SaveManager> service, bool enableAutoSave = false,
                                                float interval = 30.0f);
  static const std::shared_ptr<SaveManager>& Service() { return ServiceRef(); }

  // Only when the runner exists with a scheduler.
  static void SetDirtyCheck(std::function<bool()> dirtyCheck);
  // The manager's chunked save-all as a routine of the runner; nothing without a service.
  static engine::RoutineHandle SaveAllChunked(std::string slot, int itemsPerFrame = 10,
                                              std::function<void(const SaveResult&)> onComplete = {});

  AutoSaveScheduler* Scheduler() { return _autoSave.get(); }

 protected:
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  static std::shared_ptr<SaveManager>& ServiceRef();
  static void SetUpAutoSave(bool enabled, float interval);
  void Flush();

  std::unique_ptr<AutoSaveScheduler> _autoSave;
};

}  // namespace CoreModules::SaveLoadSystem
