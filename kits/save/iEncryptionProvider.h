#pragma once
// Encipherment of the envelope's data, and where its keys come from.

#include <optional>
#include <string>
#include <string_view>

namespace CoreModules::SaveLoadSystem {

class iEncryptionProvider {
 public:
  virtual ~iEncryptionProvider() = default;
  virtual std::string Encrypt(std::string_view plain) = 0;
  // std::nullopt when the text cannot be deciphered.
  virtual std::optional<std::string> Decrypt(std::string_view cipher) = 0;
  // The name written into the envelope's "alg".
  virtual std::string Algorithm() const = 0;
};

class iKeyProvider {
 public:
  virtual ~iKeyProvider() = default;
  // std::nullopt when the provider has no key.
  virtual std::optional<std::string> GetKey() = 0;
};

}  // namespace CoreModules::SaveLoadSystem
