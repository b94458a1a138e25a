#pragma once
// Optional counters fed by the save kit's events. Counting is not synchronised: the
// counters are meant for the main thread's saves and loads.

#include <string>

namespace CoreModules::SaveLoadSystem {

class SaveMetrics {
 public:
  static int SaveCount();
  static int LoadCount();
  static int ErrorCount();
  static int TamperCount();
  static int DeleteCount();

  // Subscribes once; a second Enable does nothing.
  static void Enable();
  static void Disable();
  // Zeroes the counters; the enabled state stays.
  static void Reset();
  // "saves=1 loads=0 errors=0 tamper=0 deletes=0"
  static std::string Summary();
};

}  // namespace CoreModules::SaveLoadSystem
