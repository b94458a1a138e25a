/*
 * XORs text with a repeating key and carries the result as Base64. The key bytes are fixed in the
 * constructor, so a key provider is asked once and a later change of its key has no effect here.
 * Encrypt applies the key and then encodes; Decrypt decodes and then applies the same key.
 */
#include "kits/save/XorEncryptionProvider.h"

#include <stdexcept>

#include "engine/text/Utf16.h"
#include "kits/save/Base64.h"
#include "kits/save/DebugLogger.h"
#include "kits/save/SaveConstants.h"

namespace CoreModules::SaveLoadSystem {

namespace {
std::vector<std::uint8_t> KeyBytes(const std::optional<std::string>& key) {
  const std::string text = key && !key->empty() ? *key : SaveConstants::DefaultXorKey();
  return {text.begin(), text.end()};
}
}  // namespace

XorEncryptionProvider::XorEncryptionProvider(std::optional<std::string> key) : _key(KeyBytes(key)) {}

XorEncryptionProvider::XorEncryptionProvider(const std::shared_ptr<iKeyProvider>& keyProvider)
    : _key(KeyBytes(keyProvider ? keyProvider->GetKey() : std::nullopt)) {}

void XorEncryptionProvider::Apply(std::vector<std::uint8_t>& bytes) const {
  // XOR undoes itself, so one routine serves both directions: 41 with key byte 0F gives 4E, and 4E
  // with 0F gives 41. Callers must rule out an empty key first, since the remainder by zero is
  // undefined.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= _key[i % _key.size()];
}

std::string XorEncryptionProvider::Encrypt(std::string_view plain) {
  if (plain.empty()) return {};
  // Only when the settings lack the default key; the save then fails instead of storing
  // the text unprotected.
  if (_key.empty()) throw std::logic_error("XOR key is not configured.");
  std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
  Apply(bytes);
  return Base64::Encode(bytes);
}

std::optional<std::string> XorEncryptionProvider::Decrypt(std::string_view cipher) {
  // Empty input is a success with empty text and needs no key, matching Encrypt; nullopt is kept
  // for failures, which are logged.
  if (cipher.empty()) return std::string();
  if (_key.empty()) {
    DebugLogger::Error("XOR decrypt failed: XOR key is not configured.");
    return std::nullopt;
  }
  std::string error;
  auto bytes = Base64::Decode(cipher, &error);
  if (!bytes) {
    DebugLogger::Error("XOR decrypt failed: " + error);
    return std::nullopt;
  }
  Apply(*bytes);
  return engine::ToValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace CoreModules::SaveLoadSystem
