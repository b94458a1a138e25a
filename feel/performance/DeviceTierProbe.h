#pragma once
// Picks the boot quality tier from the device's memory, processor count and graphics
// memory, and describes the device for the boot log. It reads engine::DeviceInfo: the
// headless profile in tests, the machine's own (DeviceInfo::HostProfile) once the app sets
// it. The graphics device name is the GL renderer string only where the window put it into
// the device profile; headless it reads as the profile's placeholder and the graphics
// memory as 0 (see README.md).

#include <string>

#include "engine/devices/DeviceInfo.h"
#include "feel/contracts/PerformanceTierProfile.h"

namespace Quorvel::Performance {

class DeviceTierProbe {
 public:
  static PerformanceTier Detect(PerformanceTier fallback);
  static PerformanceTier Detect(const engine::DeviceProfile& device, PerformanceTier fallback);
  // The display's refresh rate, rounded (halves to even); 60 outside 20..480.
  static int RefreshRateHz();
  static int RefreshRateHz(const engine::DeviceProfile& device);
  // "<model> | <n> nhân | <MB> MB RAM | <graphics name> (<MB> MB) | <Hz> Hz".
  static std::string Describe();
  static std::string Describe(const engine::DeviceProfile& device);
};

}  // namespace Quorvel::Performance
