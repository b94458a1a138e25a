#pragma once
// What the game may know about the device it runs on. Headless runs report a fixed,
// documented profile (see README.md) so that behaviour never depends on the machine;
// tests and the window replace it with Set().

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class Platform { Linux = 0, Windows = 1, MacOs = 2, Android = 3, Ios = 4, Web = 5 };

const char* ToString(Platform platform);

struct DeviceProfile {
  int systemMemoryMB = 4096;
  int processorCount = 8;
  int graphicsMemoryMB = 1024;
  std::string graphicsDeviceName = "Headless Graphics";
  std::string deviceModel = "Headless Device";
  Platform platform = Platform::Linux;
  bool isMobile = false;
  std::string operatingSystem = "Linux (headless)";
  float batteryLevel = -1.0f;  // 0..1; -1 when the device cannot tell
  std::string deviceUniqueIdentifier = "headless-device";
  std::string systemLanguage = "English";
  // The display's refresh rate as a ratio (59.94 Hz is 60000 / 1001).
  std::uint32_t refreshRateNumerator = 60;
  std::uint32_t refreshRateDenominator = 1;
};

class DeviceInfo {
 public:
  // The identifier reported when the platform cannot give one.
  static constexpr std::string_view UnavailableIdentifier = "unavailable";

  static const DeviceProfile& Current();
  static void Set(DeviceProfile profile);
  // Back to the headless profile.
  static void Reset();
  // The machine this process runs on: memory, processors, operating system, and an
  // identifier derived from (never equal to) the machine id. For the windowed app.
  static DeviceProfile HostProfile();

  static int SystemMemorySize() { return Current().systemMemoryMB; }
  static int ProcessorCount() { return Current().processorCount; }
  static int GraphicsMemorySize() { return Current().graphicsMemoryMB; }
  static const std::string& GraphicsDeviceName() { return Current().graphicsDeviceName; }
  static const std::string& DeviceModel() { return Current().deviceModel; }
  static engine::Platform Platform() { return Current().platform; }
  static bool IsMobilePlatform() { return Current().isMobile; }
  static const std::string& OperatingSystem() { return Current().operatingSystem; }
  static float BatteryLevel() { return Current().batteryLevel; }
  static const std::string& DeviceUniqueIdentifier() { return Current().deviceUniqueIdentifier; }
  static const std::string& SystemLanguage() { return Current().systemLanguage; }
  // numerator / denominator; 0 when the denominator is 0.
  static double RefreshRateHz();
};

}  // namespace engine
