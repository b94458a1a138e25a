/*
 * Holds one process-wide device profile, which the accessors read and Set or Reset replaces whole.
 * Reading the real machine is a separate step: HostProfile builds and returns a profile without
 * installing it, so a caller passes the result to Set before the accessors report it.
 */
#include "engine/devices/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace engine {

namespace {

DeviceProfile& Profile() {
  static DeviceProfile profile;
  return profile;
}

// FNV-1a, 64 bits.
std::uint64_t Fnv(std::string_view text, std::uint64_t seed) {
  std::uint64_t h = seed;
  // Unsigned, so a byte of 0x80 or more is not sign-extended into the upper bits of h, which would
  // change the hash.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

const char* ToString(Platform platform) {
  switch (platform) {
    case Platform::Linux: return "Linux";
    case Platform::Windows: return "Windows";
    case Platform::MacOs: return "MacOs";
    case Platform::Android: return "Android";
    case Platform::Ios: return "Ios";
    case Platform::Web: return "Web";
  }
  return "Unknown";
}

const DeviceProfile& DeviceInfo::Current() { return Profile(); }
void DeviceInfo::Set(DeviceProfile profile) { Profile() = std::move(profile); }
void DeviceInfo::Reset() { Profile() = DeviceProfile{}; }

double DeviceInfo::RefreshRateHz() {
  const DeviceProfile& p = Current();
  if (p.refreshRateDenominator == 0) return 0.0;
  // Both sides are cast first: 60000 / 1001 in integers would give 59, not 59.94.
  return static_cast<double>(p.refreshRateNumerator) / static_cast<double>(p.refreshRateDenominator);
}

// Fields not assigned here, such as the language and the refresh rate, keep their headless
// defaults.
DeviceProfile DeviceInfo::HostProfile() {
  DeviceProfile p;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && pageSize > 0) {
    // Widened before multiplying: 2097152 pages of 4096 bytes are 8192 MB, a byte count past what
    // 32 bits hold.
    p.systemMemoryMB = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  }
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores > 0) p.processorCount = static_cast<int>(cores);
  utsname u{};
  if (uname(&u) == 0) {
    p.operatingSystem = std::string(u.sysname) + " " + u.release;
    p.deviceModel = u.machine;
  }
  p.graphicsDeviceName = "Unknown";
  p.graphicsMemoryMB = 0;
  // The raw machine id identifies the computer to anyone; hand out only a hash of it
  // that is specific to this application.
  p.deviceUniqueIdentifier = std::string(DeviceInfo::UnavailableIdentifier);
  std::ifstream in("/etc/machine-id");
  std::string id;
  if (in && std::getline(in, id) && !id.empty()) {
    // Two hashes of 16 hex digits and the terminating null make 33.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx",
                  static_cast<unsigned long long>(Fnv("quorvel-device:" + id, 1469598103934665603ull)),
                  static_cast<unsigned long long>(Fnv(id + ":quorvel-device", 7809847782465536322ull)));
    p.deviceUniqueIdentifier = text;
  }
  return p;
}

}  // namespace engine
