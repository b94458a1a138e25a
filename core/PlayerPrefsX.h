#pragma once
// Flags in the stored preferences, kept as integers: 1 for true, 0 for false. Only an
// exact 1 reads true.

#include <string_view>

class PlayerPrefsX {
 public:
  // Stores 1 or 0; false when the store failed.
  static bool SetBool(std::string_view name, bool value);
  static bool GetBool(std::string_view name, bool defaultValue);
};
