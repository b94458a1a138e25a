#pragma once
// Saves every registered saveable through a save service's SaveAll at a fixed interval
// (at least 1 s), optionally only when a dirty check says something changed, and at once
// on Flush. A timed save that fails is logged. Main thread.

#include <functional>
#include <optional>
#include <string>

#include "kits/save/iSaveService.h"

namespace CoreModules::SaveLoadSystem {

class AutoSaveScheduler {
 public:
  AutoSaveScheduler(iSaveService* service, float interval, std::optional<std::string> slot = std::nullopt,
                    bool enabled = true);

  float Interval() const { return _interval; }
  void SetInterval(float seconds) { _interval = seconds < 1.0f ? 1.0f : seconds; }
  // Advances the timer (not while disabled or without a service) and saves when due; the
  // remainder past the interval is dropped.
  void Tick(float deltaTime);
  // Saves now, enabled or not and whatever the dirty check says.
  void Flush();

  std::function<bool()> DirtyCheck;
  bool Enabled = true;

 private:
  void SaveNow(const char* why);

  iSaveService* _service;
  std::optional<std::string> _slot;
  float _interval;
  float _timer = 0.0f;
};

// Turns frequent save requests into at most one save per minimum interval: the first
// save comes that long after the request, requests meanwhile are merged into it.
class SaveThrottle {
 public:
  // Throws std::invalid_argument("saveAction") without an action; a negative interval is 0.
  explicit SaveThrottle(std::function<void()> saveAction, float minIntervalSeconds = 1.0f);

  float MinInterval() const { return _minInterval; }
  void SetMinInterval(float seconds) { _minInterval = seconds < 0.0f ? 0.0f : seconds; }
  bool Pending() const { return _pending; }
  void Request() { _pending = true; }
  void Tick(float deltaTime);
  void Flush();

 private:
  std::function<void()> _saveAction;
  float _minInterval;
  float _timer = 0.0f;
  bool _pending = false;
};

}  // namespace CoreModules::SaveLoadSystem
