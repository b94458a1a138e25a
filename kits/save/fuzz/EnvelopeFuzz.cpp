// libFuzzer target for the envelope reader: any input must come back as a status, never
// a crash, and a blob that reads as trusted must really carry its protection.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"
#include "kits/save/HashUtility.h"
#include "kits/save/InMemoryStorage.h"
#include "kits/save/SaveCodec.h"
#include "kits/save/SaveConstants.h"
#include "kits/save/SaveJsonDirect.h"
#include "kits/save/SaveManager.h"
#include "kits/save/XorEncryptionProvider.h"

namespace {

using namespace CoreModules::SaveLoadSystem;

constexpr const char* kSalt = "FuzzSaltFuzzSalt0020";

struct FuzzRecord {
  int coins = 0;
  std::string day;
  std::vector<int> claimed;
};
QV_REFLECT(FuzzRecord, coins, day, claimed)

struct FuzzMix {
  bool on = false;
  float f = 0.0f;
  double d = 0.0;
  std::optional<int> maybe;
  std::map<std::string, std::int64_t> counts;
  std::vector<FuzzRecord> records;
};
QV_REFLECT(FuzzMix, on, f, d, maybe, counts, records)

// A payload the direct reader takes reads the same through the engine's reader.
template <class T>
void CheckDirectAgrees(std::string_view text) {
  T direct;
  if (!jsondirect::FromText(text, std::size_t{1} << 24, direct)) return;
  nlohmann::ordered_json tree;
  std::string error;
  T viaTree;
  if (!engine::JsonReader::TryParse(text, tree, error) || !engine::FromJson(tree, viaTree)) std::abort();
  if (engine::Dump(engine::ToJson(direct)) != engine::Dump(engine::ToJson(viaTree))) std::abort();
}

struct Setup {
  Setup() {
    engine::Log::SetEchoToStderr(false);
    SaveKitSettings s{
        .defaultHashSalt = kSalt,
        .defaultXorKey = "FuzzXorKey12",
        .checksumSeparator = "|",
        .deviceKeySeparator = ":",
        .substituteDeviceId = "nodevice9",
        .deviceKeySuffix = "sfx05",
    };
    SaveConstants::UseSettings(s);
    xorProvider = std::make_shared<XorEncryptionProvider>(std::string("FuzzXorKey12"));
  }
  std::shared_ptr<XorEncryptionProvider> xorProvider;
};

// What a trusted read implies: the envelope parses, its sum verifies over its data and,
// when enciphering is asked for, the data was enciphered.
void CheckTrusted(std::string_view blob, const SaveContainer& container, bool enciphered) {
  nlohmann::json envelope;
  std::string error;
  if (!engine::JsonReader::TryParse(blob, envelope, error) || !envelope.is_object()) std::abort();
  const auto sum = envelope.value("sum", std::string());
  const auto data = envelope.value("data", std::string());
  const auto alg = envelope.value("alg", std::string());
  if (!HashUtility::Verify(data, sum, std::string_view(kSalt))) std::abort();
  if (enciphered && (alg.empty() || alg == "none")) std::abort();
  if (!container.IsValidMagic()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static Setup setup;
  static const SaveCodec checksum(nullptr, SaveProtection::Checksum, std::string(kSalt));
  static const SaveCodec enciphered(setup.xorProvider, SaveProtection::Checksum | SaveProtection::Encryption,
                                    std::string(kSalt));
  const std::string_view blob(reinterpret_cast<const char*>(bytes), size);
  CheckDirectAgrees<FuzzRecord>(blob);
  CheckDirectAgrees<FuzzMix>(blob);

  std::optional<SaveContainer> container;
  SaveResult result;
  if (checksum.TryDecode(blob, container, result, "fuzz")) CheckTrusted(blob, *container, false);
  if (enciphered.TryDecode(blob, container, result, "fuzz")) CheckTrusted(blob, *container, true);

  // The whole load path, payload included, through a storage holding the input.
  auto storage = std::make_shared<InMemoryStorage>();
  storage->Write("default", blob);
  SaveManager manager(storage, nullptr, nullptr, SaveProtection::Checksum, std::string(kSalt));
  const auto loaded = manager.Load<std::optional<FuzzRecord>>({}, result);
  if (result.Ok()) {
    std::optional<SaveContainer> c;
    SaveResult r;
    if (!checksum.TryDecode(blob, c, r, "fuzz")) std::abort();
    // Ok without a value only for a stored null (an empty payload).
    if (!loaded && !c->payload.empty()) std::abort();
  } else if (loaded) {
    std::abort();
  }
  return 0;
}
