/*
 * Encrypts text into a self-contained Base64 blob and decrypts it again with OpenSSL. Both
 * constructors send the password through one check, and both directions derive the key from it
 * afresh with the blob's own salt, so the object keeps nothing but the password between calls.
 * Failure is reported in two ways: encryption throws, while decryption returns no value. Empty
 * text and the empty blob stand for each other.
 */
#include "kits/save/AesEncryptionProvider.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

#include "engine/text/Utf16.h"
#include "kits/save/Base64.h"
#include "kits/save/DebugLogger.h"
#include "kits/save/SaveJsonWriter.h"

namespace CoreModules::SaveLoadSystem::Encryption {

namespace {

const char* const kEmptyPassword = "AES password không được rỗng.";

// Frees the context on the throwing paths too. ctx is null if allocation fails, so users test it
// first. Copying is off because two owners would free it twice, and the deleted copy constructor
// is why the default one has to be spelled out.
struct CipherContext {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
  CipherContext(const CipherContext&) = delete;
  CipherContext& operator=(const CipherContext&) = delete;
  CipherContext() = default;
};

std::string OpenSslReason(const char* fallback) {
  const unsigned long code = ERR_get_error();
  // Empties the rest of the queue, so a later failure does not report an error left over from this
  // one.
  ERR_clear_error();
  if (code == 0) return fallback;
  const char* reason = ERR_reason_error_string(code);
  return reason ? reason : fallback;
}

std::array<std::uint8_t, AesEncryptionProvider::KeySize> DeriveKey(const std::string& password,
                                                                    const std::uint8_t* salt) {
  std::array<std::uint8_t, AesEncryptionProvider::KeySize> key{};
  // Reads SaltSize bytes at salt, with no length check. The blob does not record the iteration
  // count or the hash, so changing either makes existing blobs undecryptable.
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, AesEncryptionProvider::SaltSize,
                        AesEncryptionProvider::Iterations, EVP_sha1(), static_cast<int>(key.size()),
                        key.data()) != 1) {
    throw std::runtime_error("PBKDF2 failed: " + OpenSslReason("unknown error"));
  }
  return key;
}

std::string CheckedPassword(std::optional<std::string> password) {
  if (!password || password->empty()) throw std::invalid_argument(kEmptyPassword);
  return std::move(*password);
}

}  // namespace

AesEncryptionProvider::AesEncryptionProvider(std::string password) : _password(CheckedPassword(std::move(password))) {}

// A null provider and one without a key both arrive as no value and fail the same check.
AesEncryptionProvider::AesEncryptionProvider(const std::shared_ptr<iKeyProvider>& keyProvider)
    : _password(CheckedPassword(keyProvider ? keyProvider->GetKey() : std::nullopt)) {}

std::vector<std::uint8_t> AesEncryptionProvider::RandomBytes(int size) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (size > 0 && RAND_bytes(bytes.data(), size) != 1) {
    throw std::runtime_error("random generator failed: " + OpenSslReason("unknown error"));
  }
  return bytes;
}

std::string AesEncryptionProvider::Encrypt(std::string_view plain) {
  if (plain.empty()) return {};
  const std::vector<std::uint8_t> salt = RandomBytes(SaltSize);
  const std::vector<std::uint8_t> iv = RandomBytes(IvSize);
  std::array<std::uint8_t, SaltSize> s{};
  std::array<std::uint8_t, IvSize> v{};
  std::copy(salt.begin(), salt.end(), s.begin());
  std::copy(iv.begin(), iv.end(), v.begin());
  return EncryptWith(plain, s, v);
}

std::string AesEncryptionProvider::EncryptWith(std::string_view plain, const std::array<std::uint8_t, SaltSize>& salt,
                                               const std::array<std::uint8_t, IvSize>& iv) const {
  if (plain.empty()) return {};
  const auto key = DeriveKey(_password, salt.data());
  CipherContext c;
  if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1) {
    throw std::runtime_error("AES init failed: " + OpenSslReason("unknown error"));
  }
  // Padding adds 1 to 16 bytes, so 16 spare bytes are enough. Five bytes of text become one block:
  // 53 bytes are reserved, 48 remain after the resize, and Base64 makes 64 characters of them.
  std::vector<std::uint8_t> out(SaltSize + IvSize + plain.size() + 16);
  std::copy(salt.begin(), salt.end(), out.begin());
  std::copy(iv.begin(), iv.end(), out.begin() + SaltSize);
  int written = 0, tail = 0;
  std::uint8_t* body = out.data() + SaltSize + IvSize;
  if (EVP_EncryptUpdate(c.ctx, body, &written, reinterpret_cast<const std::uint8_t*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(c.ctx, body + written, &tail) != 1) {
    throw std::runtime_error("AES encrypt failed: " + OpenSslReason("unknown error"));
  }
  out.resize(static_cast<std::size_t>(SaltSize + IvSize + written + tail));
  return Base64::Encode(out);
}

std::optional<std::string> AesEncryptionProvider::Decrypt(std::string_view cipher) {
  if (cipher.empty()) return std::string();
  try {
    std::string error;
    const auto bytes = Base64::Decode(cipher, &error);
    if (!bytes) {
      DebugLogger::Error("AES decrypt failed: " + error);
      return std::nullopt;
    }
    // Must come before the subtraction, which is unsigned and would wrap round to a huge size.
    if (bytes->size() < static_cast<std::size_t>(SaltSize + IvSize)) return std::nullopt;
    const std::size_t bodySize = bytes->size() - SaltSize - IvSize;
    // Padding makes even one character fill a whole block, so a body of no bytes cannot come from
    // Encrypt.
    if (bodySize % 16 != 0 || bodySize == 0) {
      DebugLogger::Error("AES decrypt failed: the data is not whole cipher blocks");
      return std::nullopt;
    }
    const auto key = DeriveKey(_password, bytes->data());
    CipherContext c;
    if (!c.ctx ||
        EVP_DecryptInit_ex(c.ctx, EVP_aes_256_cbc(), nullptr, key.data(), bytes->data() + SaltSize) != 1) {
      DebugLogger::Error("AES decrypt failed: " + OpenSslReason("cipher setup failed"));
      return std::nullopt;
    }
    // Deciphered straight into the text; it is copied only when bytes must be replaced.
    std::string plain(bodySize + 16, '\0');
    // The 16 spare bytes in plain are room OpenSSL may need while decrypting; the resize below
    // cuts them off.
    auto* into = reinterpret_cast<std::uint8_t*>(plain.data());
    int written = 0, tail = 0;
    if (EVP_DecryptUpdate(c.ctx, into, &written, bytes->data() + SaltSize + IvSize, static_cast<int>(bodySize)) != 1 ||
        EVP_DecryptFinal_ex(c.ctx, into + written, &tail) != 1) {
      DebugLogger::Error("AES decrypt failed: bad padding, wrong key or damaged data (" + OpenSslReason("bad decrypt") + ")");
      return std::nullopt;
    }
    plain.resize(static_cast<std::size_t>(written + tail));
    // Invalid sequences are replaced, so it is UTF-8 text that comes back byte for byte.
    if (!jsonwriter::IsValidUtf8(plain)) plain = engine::ToValidUtf8(plain);
    return plain;
  } catch (const std::exception& e) {
    // Takes in what DeriveKey throws, so that failure too reaches the caller as no value.
    DebugLogger::Error(std::string("AES decrypt failed: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace CoreModules::SaveLoadSystem::Encryption
