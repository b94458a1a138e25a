/*
 * Maps a device profile to a starting tier through fixed memory, core and graphics thresholds, and
 * derives a whole refresh rate from the display's fraction. The overloads without a device pass
 * the current one to those that do the work, so the rules can be run on a profile of choice.
 */
#include "feel/performance/DeviceTierProbe.h"

#include <cmath>

#include "engine/format/Format.h"

namespace Quorvel::Performance {

PerformanceTier DeviceTierProbe::Detect(PerformanceTier fallback) { return Detect(engine::DeviceInfo::Current(), fallback); }

PerformanceTier DeviceTierProbe::Detect(const engine::DeviceProfile& device, PerformanceTier fallback) {
  // Only the two mobile platforms are graded.
  if (device.platform != engine::Platform::Android && device.platform != engine::Platform::Ios) {
    return PerformanceTier::Ultra;
  }
  const int memory = device.systemMemoryMB;
  const int cores = device.processorCount;
  // Unreadable values say nothing about strength, so the caller's choice stands.
  if (memory < 1 || cores < 1) return fallback;
  // The tests run from strongest to weakest: 6000 MB and 8 cores with 512 MB of graphics memory
  // gives High, while 6000 MB with 4 cores falls through to Medium, where memory alone counts.
  if (memory >= 5800 && cores >= 8) {
    return device.graphicsMemoryMB >= 1024 ? PerformanceTier::Ultra : PerformanceTier::High;
  }
  if (memory >= 3800 && cores >= 6) return PerformanceTier::High;
  if (memory >= 2800) return PerformanceTier::Medium;
  return PerformanceTier::Low;
}

int DeviceTierProbe::RefreshRateHz() { return RefreshRateHz(engine::DeviceInfo::Current()); }

int DeviceTierProbe::RefreshRateHz(const engine::DeviceProfile& device) {
  if (device.refreshRateDenominator == 0) return 60;
  const double hz =
      static_cast<double>(device.refreshRateNumerator) / static_cast<double>(device.refreshRateDenominator);
  // A rate of 60000/1001 passes as 59.94 and rounds to 60; the negated test also catches NaN.
  if (!(hz >= 20.0 && hz <= 480.0)) return 60;
  return static_cast<int>(std::nearbyint(hz));  // the default rounding mode: halves to even
}

std::string DeviceTierProbe::Describe() { return Describe(engine::DeviceInfo::Current()); }

std::string DeviceTierProbe::Describe(const engine::DeviceProfile& device) {
  return engine::Format("{0} | {1} nhân | {2} MB RAM | ", device.deviceModel, device.processorCount,
                        device.systemMemoryMB) +
         engine::Format("{0} ({1} MB) | {2} Hz", device.graphicsDeviceName, device.graphicsMemoryMB,
                        RefreshRateHz(device));
}

}  // namespace Quorvel::Performance
