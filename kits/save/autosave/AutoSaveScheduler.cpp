/*
 * Turns frame time into save calls. The scheduler saves by itself each time its interval has
 * passed, while the throttle waits for a request and then runs its action once. Both depend on the
 * owner calling Tick, and neither owns a thread.
 */
#include "kits/save/autosave/AutoSaveScheduler.h"

#include <stdexcept>

#include "kits/save/DebugLogger.h"

namespace CoreModules::SaveLoadSystem {

AutoSaveScheduler::AutoSaveScheduler(iSaveService* service, float interval, std::optional<std::string> slot,
                                     bool enabled)
    : Enabled(enabled), _service(service), _slot(std::move(slot)), _interval(interval < 1.0f ? 1.0f : interval) {}

void AutoSaveScheduler::SaveNow(const char* why) {
  const SaveResult result = _service->SaveAll(_slot.value_or(std::string()));
  if (result.IsError()) {
    DebugLogger::Error(std::string(why) + " failed: " + result.ToString());
  }
}

void AutoSaveScheduler::Tick(float deltaTime) {
  if (!Enabled || !_service) return;
  _timer += deltaTime;
  if (_timer < _interval) return;
  // Reset before the dirty check, so a clean check costs a full interval. With a 1 s interval and
  // 0.4 s ticks, the third tick is due at 1.2 s.
  _timer = 0.0f;
  if (DirtyCheck && !DirtyCheck()) return;
  SaveNow("Auto-save");
}

void AutoSaveScheduler::Flush() {
  _timer = 0.0f;
  if (_service) SaveNow("Auto-save flush");
}

SaveThrottle::SaveThrottle(std::function<void()> saveAction, float minIntervalSeconds)
    : _saveAction(std::move(saveAction)), _minInterval(minIntervalSeconds < 0.0f ? 0.0f : minIntervalSeconds) {
  if (!_saveAction) throw std::invalid_argument("saveAction");
}

void SaveThrottle::Tick(float deltaTime) {
  if (!_pending) {
    _timer = 0.0f;
    return;
  }
  _timer += deltaTime;
  if (_timer < _minInterval) return;
  _timer = 0.0f;
  // Cleared before the action runs, so a request made inside the action stays pending for another
  // round.
  _pending = false;
  _saveAction();
}

void SaveThrottle::Flush() {
  _timer = 0.0f;
  if (!_pending) return;
  _pending = false;
  _saveAction();
}

}  // namespace CoreModules::SaveLoadSystem
