/*
 * Keeps the shown state of tutorial steps in stored preferences, with an in-memory cache in front
 * so that each step is normally read from storage once.
 */
#include "tutorial/engine/PlayerPrefsTutorialFlags.h"

#include "engine/storage/StoredPreferences.h"

namespace BaseUI::Tutorial {

PlayerPrefsTutorialFlags::PlayerPrefsTutorialFlags(std::string prefix)
    : _prefix(prefix.empty() ? std::string("tut.") : std::move(prefix)) {
  _cache.reserve(16);
}

bool PlayerPrefsTutorialFlags::WasShown(const std::string& stepId) {
  if (stepId.empty()) return false;
  if (const auto it = _cache.find(stepId); it != _cache.end()) return it->second;
  const bool shown = engine::StoredPreferences::GetInt(_prefix + stepId, 0) == 1;
  // Negative answers are cached too, so a value changed directly in storage goes unnoticed until
  // Reset drops the entry.
  _cache[stepId] = shown;
  return shown;
}

void PlayerPrefsTutorialFlags::MarkShown(const std::string& stepId) {
  // A step already shown causes no second write or save.
  if (stepId.empty() || WasShown(stepId)) return;
  _cache[stepId] = true;
  engine::StoredPreferences::SetInt(_prefix + stepId, 1);
  engine::StoredPreferences::Save();
}

// Does not save by itself; ResetAll saves once after the whole list.
void PlayerPrefsTutorialFlags::Reset(const std::string& stepId) {
  if (stepId.empty()) return;
  _cache.erase(stepId);
  engine::StoredPreferences::DeleteKey(_prefix + stepId);
}

void PlayerPrefsTutorialFlags::ResetAll(const std::vector<std::string>* stepIds) {
  if (!stepIds) return;
  for (const std::string& id : *stepIds) Reset(id);
  engine::StoredPreferences::Save();
}

}  // namespace BaseUI::Tutorial
