/*
 * Keeps flags as integer preferences; an exception during a write becomes a false result, and a
 * stored 2 reads false.
 */
#include "core/PlayerPrefsX.h"

#include "engine/storage/StoredPreferences.h"

bool PlayerPrefsX::SetBool(std::string_view name, bool value) {
  try {
    engine::StoredPreferences::SetInt(name, value ? 1 : 0);
    return true;
  } catch (...) {
    return false;
  }
}

bool PlayerPrefsX::GetBool(std::string_view name, bool defaultValue) {
  return engine::StoredPreferences::GetInt(name, defaultValue ? 1 : 0) == 1;
}
