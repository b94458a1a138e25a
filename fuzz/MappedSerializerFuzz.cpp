// The save kit's mapped serializer, with and without type names: any payload reads as a
// value or a failure, never a crash; whatever reads, written back, reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "fuzz/FuzzSupport.h"
#include "kits/save/MappedJsonSaveSerializer.h"
#include "kits/save/SaveValue.h"

namespace fuzzrecords {

struct Slot {
  std::string item;
  int count = 0;
  bool operator==(const Slot&) const = default;
};
QV_REFLECT(Slot, item, count)

struct Inventory {
  // Together the fields cover plain values, an optional, a vector of records, a string-keyed map
  // and nested vectors. None is floating point, so the equality below is exact and no NaN can make
  // a faithful round trip look different.
  int coins = 0;
  bool premium = false;
  std::string owner;
  std::optional<int> streak;
  std::vector<Slot> slots;
  std::map<std::string, int> flags;
  std::vector<std::vector<int>> grid;
  bool operator==(const Inventory&) const = default;
};
QV_REFLECT(Inventory, coins, premium, owner, streak, slots, flags, grid)

}  // namespace fuzzrecords

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace CoreModules::SaveLoadSystem;
  using fuzzrecords::Inventory;
  static const bool quiet = (fuzzsupport::ScratchFolder(), true);
  (void)quiet;
  static MappedJsonSaveSerializer plain;
  static MappedJsonSaveSerializer typed(false, true);
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);

  for (MappedJsonSaveSerializer* serializer : {&plain, &typed}) {
    std::optional<Inventory> read;
    std::string error;
    // The extra test on read skips the round trip when a successful call leaves the optional
    // empty.
    if (serializer->TryDeserializeValue(text, SaveValueSlot::Of(read), error) && read) {
      const std::string written = serializer->SerializeValue(SaveValueRef::Of(read));
      std::optional<Inventory> again;
      // again is compared as an optional, so a second read that succeeds but yields no value
      // aborts as well.
      if (!serializer->TryDeserializeValue(written, SaveValueSlot::Of(again), error) || again != read) std::abort();
    }
    // Reading into a live object: coins starts at 7 rather than its default, and the result is
    // ignored because a refused payload is a valid outcome here.
    Inventory into;
    into.coins = 7;
    serializer->TryDeserializeIntoValue(text, SaveValueSlot::Of(into), error);
  }
  return 0;
}
