#pragma once
// Stored preferences: integers, floats and strings by key, one type per key (reading
// another type answers the default). Backed by a JSON file written atomically, or by
// memory in tests. Besides the explicit Save, the runtime's notices save pending changes
// on pause, focus loss, quit and at the end of a frame (at most once per real second),
// so values set without a Save survive a kill. The end-of-frame save is written by a
// background writer, so a frame never waits for the disk; every other save is written
// before it returns. Main thread only.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class StoredPreferences {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  // Text that is not valid UTF-8 is refused with an error line; the stored value stays.
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes pending changes; true when nothing is pending afterwards.
  static bool Save();

  // Values live in memory only; nothing is read from or written to disk.
  static void UseMemoryBackend();
  // Values live in `file` (empty: PersistentData::Root()/"preferences.json"), read on
  // first use. Pending changes of the previous file are saved before switching.
  static void UseFileBackend(std::filesystem::path file = {});
  // The backing file (empty with the memory backend); resolves the default path.
  static std::filesystem::path FilePath();
  // True when changes are not yet on disk (waits for a background write under way).
  static bool HasUnsavedChanges();
  // Waits until the background writer has written what it was handed.
  static void WaitForBackgroundSave();

  // Notices; each saves pending changes. The store's own hooks call them in every runtime.
  static void NotifyPause();
  static void NotifyFocusLost();
  static void NotifyQuit();
  // Saves pending changes when at least one second of real time passed since the last
  // save (a clock that went back counts as elapsed): the text is taken at once and written
  // by the background writer. Other saves are dated with the real time of the latest
  // frame notice.
  static void NotifyEndOfFrame(double realSeconds);
};

}  // namespace engine
