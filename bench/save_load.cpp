// Saving and loading one slot through the save kit, plain, compressed, enciphered and
// both, next to the same work done with zlib and libcrypto directly on the same bytes
// (what the kit's bookkeeping costs on top of the libraries; that side is handed the JSON
// text ready-made), and, like with like, those libraries with the engine's own JSON write
// and read of the record (BM_RawWithEngineJson). The second argument is the
// record's size: its JSON text is about that many bytes (64 KiB and 1 MiB; 16 is a tiny
// record). Both sides report allocations per round trip.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "kits/save/AesEncryptionProvider.h"
#include "kits/save/CompressedSerializer.h"
#include "kits/save/InMemoryStorage.h"
#include "kits/save/JsonSaveSerializer.h"
#include "kits/save/SaveConstants.h"
#include "kits/save/SaveManager.h"

namespace {

using namespace CoreModules::SaveLoadSystem;

struct Item {
  std::string id;
  int count = 0;
  float weight = 0.0f;
  bool owned = false;
};
QV_REFLECT(Item, id, count, weight, owned)

struct Progress {
  int level = 0;
  std::string name;
  std::vector<Item> items;
};
QV_REFLECT(Progress, level, name, items)

// A record whose JSON text is about `bytes` long: an inventory of small records with
// seeded, varied values (so it compresses like real data, not like a repeated pattern).
Progress Sample(int bytes) {
  Progress p;
  p.level = 42;
  p.name = "bench player";
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  std::size_t size = 40;
  while (size < static_cast<std::size_t>(bytes)) {
    Item item{"item_" + std::to_string(next() % 100000), static_cast<int>(next() % 1000),
              static_cast<float>(next() % 10000) / 8.0f, (next() & 1u) != 0};
    size += engine::ToJsonText(item).size() + 1;
    p.items.push_back(std::move(item));
  }
  return p;
}

void Configure() {
  engine::Log::SetEchoToStderr(false);
  // Built in one go: assigning literals trips a false GCC 12 -Wrestrict warning.
  SaveKitSettings s{
      .defaultHashSalt = "BenchSaltBenchSalt20",
      .defaultXorKey = "BenchXorKey1",
      .checksumSeparator = "|",
      .deviceKeySeparator = ":",
      .substituteDeviceId = "nodevice9",
      .deviceKeySuffix = "sfx05",
  };
  SaveConstants::UseSettings(s);
}

enum Mode { Plain = 0, Gzip = 1, Aes = 2, GzipAes = 3 };

void BM_SaveLoad(benchmark::State& state) {
  Configure();
  const auto mode = static_cast<Mode>(state.range(0));
  const Progress value = Sample(static_cast<int>(state.range(1)));
  std::shared_ptr<iSaveSerializer> serializer = std::make_shared<JsonSaveSerializer>();
  if (mode == Gzip || mode == GzipAes) serializer = std::make_shared<CompressedSerializer>(serializer);
  std::shared_ptr<iEncryptionProvider> cipher;
  SaveProtection protection = SaveProtection::Checksum;
  if (mode == Aes || mode == GzipAes) {
    cipher = std::make_shared<Encryption::AesEncryptionProvider>(std::string("bench password"));
    protection = protection | SaveProtection::Encryption;
  }
  SaveManager manager(std::make_shared<InMemoryStorage>(), serializer, cipher, protection);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    if (!manager.Save(value, "slot").Ok()) state.SkipWithError("save failed");
    SaveResult result;
    benchmark::DoNotOptimize(manager.Load<Progress>("slot", result));
    if (!result.Ok()) state.SkipWithError("load failed");
  }
  state.counters["allocs/op"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["stored bytes"] = static_cast<double>(manager.Storage().Read("slot")->size());
}
BENCHMARK(BM_SaveLoad)
    ->ArgNames({"mode", "bytes"})
    ->ArgsProduct({{Plain, Gzip, Aes, GzipAes}, {16, 64 << 10, 1 << 20}})
    ->Unit(benchmark::kMicrosecond);

// zlib gzip and AES-256-CBC with a PBKDF2 key, there and back, on given JSON bytes, into
// buffers made once.
class RawCodec {
 public:
  explicit RawCodec(std::size_t jsonBytes)
      : packed(compressBound(static_cast<uLong>(jsonBytes)) + 64),
        plain(jsonBytes + 64),
        cipher(jsonBytes + 64),
        clear(jsonBytes + 64) {}

  // The text the round trip ends with (the inflated bytes; the deciphered ones when not
  // compressed).
  std::string_view RoundTrip(const std::string& json, Mode mode) {
    const unsigned char* data = reinterpret_cast<const unsigned char*>(json.data());
    std::size_t size = json.size();
    uLongf packedSize = 0;
    if (mode == Gzip || mode == GzipAes) {
      z_stream zs{};
      deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
      zs.next_in = const_cast<Bytef*>(data);
      zs.avail_in = static_cast<uInt>(size);
      zs.next_out = packed.data();
      zs.avail_out = static_cast<uInt>(packed.size());
      deflate(&zs, Z_FINISH);
      packedSize = zs.total_out;
      deflateEnd(&zs);
      data = packed.data();
      size = packedSize;
    }
    std::size_t clearSize = size;
    if (mode == Aes || mode == GzipAes) {
      RAND_bytes(salt, 16);
      RAND_bytes(iv, 16);
      const char pw[] = "bench password";
      for (int pass = 0; pass < 2; ++pass) {  // once to encipher, once to decipher, as the kit does
        PKCS5_PBKDF2_HMAC(pw, sizeof pw - 1, salt, 16, 10000, EVP_sha1(), 32, key);
      }
      EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
      int n = 0, tail = 0;
      EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
      EVP_EncryptUpdate(ctx, cipher.data(), &n, data, static_cast<int>(size));
      EVP_EncryptFinal_ex(ctx, cipher.data() + n, &tail);
      const int cipherSize = n + tail;
      EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
      EVP_DecryptUpdate(ctx, clear.data(), &n, cipher.data(), cipherSize);
      EVP_DecryptFinal_ex(ctx, clear.data() + n, &tail);
      clearSize = static_cast<std::size_t>(n + tail);
      EVP_CIPHER_CTX_free(ctx);
      benchmark::DoNotOptimize(clear.data());
    }
    if (mode == Gzip || mode == GzipAes) {
      z_stream zs{};
      inflateInit2(&zs, 31);
      zs.next_in = packed.data();
      zs.avail_in = static_cast<uInt>(packedSize);
      zs.next_out = plain.data();
      zs.avail_out = static_cast<uInt>(plain.size());
      inflate(&zs, Z_FINISH);
      const std::size_t inflated = zs.total_out;
      inflateEnd(&zs);
      benchmark::DoNotOptimize(plain.data());
      return {reinterpret_cast<const char*>(plain.data()), inflated};
    }
    return {reinterpret_cast<const char*>(clear.data()), clearSize};
  }

 private:
  std::vector<unsigned char> packed, plain, cipher, clear;
  unsigned char salt[16], iv[16], key[32];
};

// The library steps alone, there and back, on the same JSON bytes as the kit's round trip.
void BM_RawZlibAndCrypto(benchmark::State& state) {
  const auto mode = static_cast<Mode>(state.range(0));
  const std::string json = engine::ToJsonText(Sample(static_cast<int>(state.range(1))));
  RawCodec codec(json.size());
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(codec.RoundTrip(json, mode).data());
  state.counters["allocs/op"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RawZlibAndCrypto)
    ->ArgNames({"mode", "bytes"})
    ->ArgsProduct({{Gzip, Aes, GzipAes}, {16, 64 << 10, 1 << 20}})
    ->Unit(benchmark::kMicrosecond);

// Like with like for the kit's round trip: the same libraries with the record written to
// JSON by the engine's codec and read back from the inflated text by the engine's reader,
// as a caller without the kit would.
void BM_RawWithEngineJson(benchmark::State& state) {
  Configure();
  const auto mode = static_cast<Mode>(state.range(0));
  const Progress value = Sample(static_cast<int>(state.range(1)));
  RawCodec codec(engine::ToJsonText(value).size());
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    const std::string json = engine::ToJsonText(value);
    Progress read;
    if (!engine::FromJsonText(codec.RoundTrip(json, mode), read)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(read);
  }
  state.counters["allocs/op"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RawWithEngineJson)
    ->ArgNames({"mode", "bytes"})
    ->ArgsProduct({{GzipAes}, {64 << 10, 1 << 20}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
