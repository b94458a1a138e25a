#pragma once
// Where keys come from: a fixed text, or a key derived on the device from its identifier
// and a pepper (never stored, never logged).

#include <mutex>
#include <optional>
#include <string>

#include "kits/save/iEncryptionProvider.h"

namespace CoreModules::SaveLoadSystem {

class StaticKeyProvider final : public iKeyProvider {
 public:
  explicit StaticKeyProvider(std::optional<std::string> key) : _key(std::move(key)) {}
  std::optional<std::string> GetKey() override { return _key; }

 private:
  std::optional<std::string> _key;
};

class DeviceKeyProvider final : public iKeyProvider {
 public:
  // A missing or empty pepper means SaveConstants::DefaultXorKey().
  explicit DeviceKeyProvider(std::optional<std::string> pepper = std::nullopt);

  // 32 lowercase hexadecimal digits, computed once per provider.
  std::optional<std::string> GetKey() override;

  // The derivation itself, for a given identifier.
  static std::string Derive(const std::string& pepper, const std::string& deviceId);

 private:
  std::string _pepper;
  std::once_flag _once;
  std::string _cached;
};

}  // namespace CoreModules::SaveLoadSystem
