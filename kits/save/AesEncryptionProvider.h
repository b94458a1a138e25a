#pragma once
// AES-256-CBC with PKCS#7 padding; algorithm "aes". Each blob carries its own random salt
// and IV: Base64(salt[16] | iv[16] | ciphertext), with the key derived from the password
// by PBKDF2-HMAC-SHA1 (10000 iterations) over that salt. Holds no built-in password.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kits/save/iEncryptionProvider.h"

namespace CoreModules::SaveLoadSystem::Encryption {

class AesEncryptionProvider final : public iEncryptionProvider {
 public:
  static constexpr int SaltSize = 16;
  static constexpr int IvSize = 16;
  static constexpr int KeySize = 32;
  static constexpr int Iterations = 10000;

  // Throws std::invalid_argument("AES password không được rỗng.") for an empty password
  // or a missing key provider.
  explicit AesEncryptionProvider(std::string password);
  explicit AesEncryptionProvider(const std::shared_ptr<iKeyProvider>& keyProvider);

  std::string Encrypt(std::string_view plain) override;
  std::optional<std::string> Decrypt(std::string_view cipher) override;
  std::string Algorithm() const override { return "aes"; }

  // Encrypt with a given salt and IV instead of fresh random ones (known answers).
  std::string EncryptWith(std::string_view plain, const std::array<std::uint8_t, SaltSize>& salt,
                          const std::array<std::uint8_t, IvSize>& iv) const;
  // Bytes from the platform's cryptographic random generator; throws when it fails.
  static std::vector<std::uint8_t> RandomBytes(int size);

 private:
  std::string _password;
};

}  // namespace CoreModules::SaveLoadSystem::Encryption
