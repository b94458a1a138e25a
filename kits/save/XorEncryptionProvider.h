#pragma once
// Repeating-key XOR over the UTF-8 bytes, written as Base64; algorithm "xor". It hides
// text from a casual look, nothing more.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kits/save/iEncryptionProvider.h"

namespace CoreModules::SaveLoadSystem {

class XorEncryptionProvider final : public iEncryptionProvider {
 public:
  // A missing or empty key means SaveConstants::DefaultXorKey().
  explicit XorEncryptionProvider(std::optional<std::string> key = std::nullopt);
  explicit XorEncryptionProvider(const std::shared_ptr<iKeyProvider>& keyProvider);

  std::string Encrypt(std::string_view plain) override;
  std::optional<std::string> Decrypt(std::string_view cipher) override;
  std::string Algorithm() const override { return "xor"; }

 private:
  void Apply(std::vector<std::uint8_t>& bytes) const;

  std::vector<std::uint8_t> _key;
};

}  // namespace CoreModules::SaveLoadSystem
