/*
 * Derives a 32-digit hex key from a pepper and the device identifier, joining two FNV-1a sums
 * taken over the parts in opposite order.
 */
#include "kits/save/KeyProviders.h"

#include "engine/devices/DeviceInfo.h"
#include "kits/save/HashUtility.h"
#include "kits/save/SaveConstants.h"

namespace CoreModules::SaveLoadSystem {

DeviceKeyProvider::DeviceKeyProvider(std::optional<std::string> pepper)
    : _pepper(pepper && !pepper->empty() ? *pepper : SaveConstants::DefaultXorKey()) {}

std::string DeviceKeyProvider::Derive(const std::string& pepper, const std::string& deviceId) {
  const auto settings = SaveConstants::Settings();
  std::string id = deviceId;
  // Devices without an identifier share the substitute, so with equal pepper and settings they get
  // the same key.
  if (id.empty() || id == engine::DeviceInfo::UnavailableIdentifier) id = settings->substituteDeviceId;
  const std::string& sep = settings->deviceKeySeparator;
  const std::uint64_t first = HashUtility::Fnv1a(pepper + sep + id);
  const std::uint64_t second = HashUtility::Fnv1a(id + sep + pepper + settings->deviceKeySuffix);
  return HashUtility::ToHex(first) + HashUtility::ToHex(second);
}

std::optional<std::string> DeviceKeyProvider::GetKey() {
  // Concurrent first callers wait for one derivation; later calls return the cached key.
  std::call_once(_once, [this] { _cached = Derive(_pepper, engine::DeviceInfo::DeviceUniqueIdentifier()); });
  return _cached;
}

}  // namespace CoreModules::SaveLoadSystem
