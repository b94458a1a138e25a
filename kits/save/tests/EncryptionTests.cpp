// Encipherment: XOR and AES round trips and known answers with fixed salt and IV, the
// device key, and key rotation over a storage.

#include "engine/devices/DeviceInfo.h"
#include "kits/save/AesEncryptionProvider.h"
#include "kits/save/Base64.h"
#include "kits/save/InMemoryStorage.h"
#include "kits/save/KeyProviders.h"
#include "kits/save/KeyRotation.h"
#include "kits/save/SaveCodec.h"
#include "kits/save/XorEncryptionProvider.h"
#include "kits/save/tests/SaveTestSupport.h"

namespace {

using namespace CoreModules::SaveLoadSystem;
using CoreModules::SaveLoadSystem::Encryption::AesEncryptionProvider;
using savetest::SaveTest;

// Later tests pick samples by index: the AES round trip takes kTexts[2], the one with multi-byte
// letters, so a new sample belongs at the end.
const std::string kTexts[] = {"", "a", "Hello, th\xE1\xBA\xBF gi\xE1\xBB\x9Bi", std::string(1000, 'z'),
                              "{\"magic\":\"SLS1\"}", "\xF0\x9F\x98\x80 emoji"};

TEST_F(SaveTest, XorRoundTripsAndKnownAnswer) {
  XorEncryptionProvider provider;  // the configured default key
  // A round trip would still pass if the default key or the encoding changed, though blobs already
  // stored could no longer be read; the literal catches that. 19 bytes of UTF-8 become 28 Base64
  // characters.
  EXPECT_EQ(provider.Encrypt("Hello, th\xE1\xBA\xBF gi\xE1\xBB\x9Bi"), "HAAfGDdDUj8NmIuNdAIaleP0Gw==");
  for (const std::string& text : kTexts) EXPECT_EQ(provider.Decrypt(provider.Encrypt(text)), text);
  EXPECT_EQ(provider.Encrypt(""), "");
  // An empty key is no error here: the provider falls back to the configured default, so both
  // instances must give the same cipher text.
  EXPECT_EQ(XorEncryptionProvider(std::string()).Encrypt("abc"), provider.Encrypt("abc"));

  // One key byte XORs every byte with it.
  XorEncryptionProvider one(std::string("\x01"));
  // 'a' is 0x61 and becomes 0x60, 'b' is 0x62 and becomes 0x63. Comparing decoded bytes checks the
  // XOR itself, apart from the Base64 step.
  EXPECT_EQ(Base64::Decode(one.Encrypt("ab")).value(), (std::vector<std::uint8_t>{'a' ^ 1, 'b' ^ 1}));

  // Not Base64: logged and refused. Another key: meaningless text, no failure.
  EXPECT_FALSE(provider.Decrypt("not base64!").has_value());
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[SaveLoad] XOR decrypt failed: "));
  // XOR cannot tell a right key from a wrong one, so Decrypt still returns a value; noticing that
  // the text is meaningless is left to whoever parses it.
  const auto other = XorEncryptionProvider(std::string("other")).Decrypt(provider.Encrypt("{\"a\":1}"));
  ASSERT_TRUE(other.has_value());
  EXPECT_NE(*other, "{\"a\":1}");
}

// The blob is written with one key and read with another. Decrypt hands back garbage instead of
// null, so the fault shows only when that text is parsed as a container, and the status must say
// so.
TEST_F(SaveTest, XorWithAnotherKeyIsASerializeErrorNotADecryptError) {
  auto a = std::make_shared<XorEncryptionProvider>(std::string("key-a"));
  auto b = std::make_shared<XorEncryptionProvider>(std::string("key-b"));
  const auto both = SaveProtection::Checksum | SaveProtection::Encryption;
  SaveContainer c;
  c.payload = "x";
  const std::string blob = SaveCodec(a, both).Encode(c);
  std::optional<SaveContainer> read;
  SaveResult result;
  EXPECT_FALSE(SaveCodec(b, both).TryDecode(blob, read, result, "s"));
  EXPECT_EQ(result.Status(), SaveStatus::SerializeError);
  // The same blob decodes with its own key, which proves that the key alone caused the failure
  // above. It also shows that read and result can be reused after a failed decode.
  EXPECT_TRUE(SaveCodec(a, both).TryDecode(blob, read, result, "s"));
}

TEST_F(SaveTest, DeviceKeyIsStableAndNeverTheIdentifier) {
  DeviceKeyProvider provider;
  const auto key = provider.GetKey();
  ASSERT_TRUE(key.has_value());
  // The literal pins the whole derivation. If the pepper, the identifier or the hashing changes,
  // this fails, as would reading any save enciphered with the earlier key.
  EXPECT_EQ(*key, "866a2defbc0b095436532e42bfc672d0");  // pepper = default key, id "headless-device"
  EXPECT_EQ(provider.GetKey(), key);
  EXPECT_EQ(DeviceKeyProvider(std::string("TestXorKey12")).GetKey(), key);
  EXPECT_NE(DeviceKeyProvider(std::string("another pepper")).GetKey(), key);

  // Without an identifier the configured substitute stands in for it.
  for (const std::string& id : {std::string(), std::string(engine::DeviceInfo::UnavailableIdentifier)}) {
    // An empty identifier and the platform's "unavailable" marker must lead to one and the same
    // key, so devices without an identifier share it for a given pepper.
    EXPECT_EQ(DeviceKeyProvider::Derive("TestXorKey12", id), "a7c18d435f1293348d7b15fbf15f2150");
  }
  // Nothing of the key or its inputs reaches the log.
  for (const auto& e : log.Entries()) {
    // The log holds entries from every provider built above, so this loop has to stay after all
    // the key derivations.
    EXPECT_EQ(e.message.find("TestXorKey12"), std::string::npos);
    EXPECT_EQ(e.message.find(*key), std::string::npos);
  }
}

// Gives 16 consecutive byte values: Bytes(0) is 0 to 15 and Bytes(16) is 16 to 31. A start above
// 240 would wrap past 255 back to 0.
std::array<std::uint8_t, 16> Bytes(int from) {
  std::array<std::uint8_t, 16> b{};
  for (int i = 0; i < 16; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(from + i);
  return b;
}

TEST_F(SaveTest, AesKnownAnswersWithFixedSaltAndIv) {
  AesEncryptionProvider aes(std::string("pw-for-tests"));
  EXPECT_EQ(aes.Algorithm(), "aes");
  // PBKDF2-HMAC-SHA1 (10000 rounds) and AES-256-CBC computed independently.
  EXPECT_EQ(aes.EncryptWith("hello", Bytes(0), Bytes(16)), "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh+qq8MkSQ2Op5WruB/eRL/B");
  const std::string sixteen = aes.EncryptWith("0123456789abcdef", Bytes(0), Bytes(16));
  EXPECT_EQ(sixteen, "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8MQnZGfYjYCotEudn/+JFlitMaUiVqaSHB7/l4xmDC5A==");
  EXPECT_EQ(Base64::Decode(sixteen)->size(), 64u);  // 32 + one full block of padding
  // Decrypt is given neither salt nor IV; it has to take both from the front of the blob.
  EXPECT_EQ(aes.Decrypt(sixteen), "0123456789abcdef");
}

TEST_F(SaveTest, AesRoundTripsWithFreshSaltAndIv) {
  AesEncryptionProvider aes(std::make_shared<StaticKeyProvider>(std::string("secret")));
  const std::string a = aes.Encrypt("same text");
  const std::string b = aes.Encrypt("same text");
  // Each Encrypt call draws its own salt and IV, so equal texts give different blobs. Tests that
  // compare exact cipher text therefore need EncryptWith.
  EXPECT_NE(a, b);
  EXPECT_EQ(aes.Decrypt(a), "same text");
  EXPECT_EQ(aes.Decrypt(b), "same text");
  // 15 bytes take one byte of padding and fill a single block: 32 + 16 = 48. One byte more would
  // give 64, as in the known-answer test.
  EXPECT_EQ(Base64::Decode(aes.Encrypt(std::string(15, 'x')))->size(), 48u);
  // Empty text stays empty both ways, with no salt, IV or padding block around it.
  EXPECT_EQ(aes.Encrypt(""), "");
  EXPECT_EQ(aes.Decrypt(""), "");
  EXPECT_EQ(aes.Decrypt(aes.Encrypt(kTexts[2])), kTexts[2]);
}

TEST_F(SaveTest, AesFailuresAreNullNeverThrown) {
  AesEncryptionProvider aes(std::string("secret"));
  const std::string blob = aes.Encrypt("{\"magic\":\"SLS1\"}");

  // 20 bytes cannot even hold the 32 of salt and IV. This case must run before the logged ones,
  // because the next line expects no errors at all so far.
  EXPECT_FALSE(aes.Decrypt(Base64::Encode(std::string(20, 'x'))).has_value());  // too short: quiet
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  EXPECT_FALSE(aes.Decrypt("%%%").has_value());
  // 40 bytes leave 8 after salt and IV, half a block. With the bad Base64 above, that makes
  // exactly two logged errors.
  EXPECT_FALSE(aes.Decrypt(Base64::Encode(std::string(40, 'x'))).has_value());  // not whole blocks
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[SaveLoad] AES decrypt failed: "));

  // A wrong password fails the padding check nearly always; when it passes by chance the
  // codec's container check still refuses the text.
  AesEncryptionProvider wrong(std::string("not the secret"));
  const auto guess = wrong.Decrypt(blob);
  EXPECT_TRUE(!guess.has_value() || *guess != "{\"magic\":\"SLS1\"}");

  // Unlike the XOR provider, which replaces an empty key with the default, AES refuses an empty
  // password or a null key provider at construction.
  EXPECT_THROW(AesEncryptionProvider{std::string()}, std::invalid_argument);
  EXPECT_THROW(AesEncryptionProvider{std::shared_ptr<iKeyProvider>()}, std::invalid_argument);
  // The catch only compares the message. If nothing were thrown it would not run, and it is the
  // EXPECT_THROW above that would report it.
  try {
    AesEncryptionProvider bad{std::string()};
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "AES password không được rỗng.");
  }
}

// Three blobs are stored without encipherment and one is then spoiled, so rotation has two to
// rewrite and must count only those.
TEST_F(SaveTest, KeyRotationRewritesWhatDecodes) {
  auto storage = std::make_shared<InMemoryStorage>();
  const SaveCodec plain(nullptr, SaveProtection::Checksum);
  const SaveCodec aes(std::make_shared<AesEncryptionProvider>(std::string("new key")),
                      SaveProtection::Checksum | SaveProtection::Encryption);
  SaveContainer c;
  c.writeCount = 4;
  c.savedAtUtcTicks = 123;
  for (const char* key : {"a", "b", "c"}) {
    c.payload = key;
    ASSERT_TRUE(storage->Write(key, plain.Encode(c)));
  }
  ASSERT_TRUE(storage->Write("b", "damaged"));
  EXPECT_EQ(KeyRotation::ReEncryptAll(storage.get(), &plain, &aes), 2);
  // A blob the old codec cannot decode is left byte for byte as it was, neither erased nor
  // overwritten.
  EXPECT_EQ(storage->Read("b"), "damaged");
  std::optional<SaveContainer> read;
  SaveResult result;
  ASSERT_TRUE(aes.TryDecode(*storage->Read("c"), read, result, "c"));
  EXPECT_EQ(read->payload, "c");
  // Rotation carries the container over whole: the write count stays 4 and the time stays 123, so
  // re-enciphering does not count as a new save.
  EXPECT_EQ(read->writeCount, 4);
  EXPECT_EQ(read->savedAtUtcTicks, 123);
  EXPECT_EQ(KeyRotation::ReEncryptAll(nullptr, &plain, &aes), 0);
}

}  // namespace
