#pragma once
// JSON through the engine's reflection: format "json", compact unless pretty printing is
// asked for. Reading never throws: malformed text is logged ("Deserialize failed: ...")
// and reported to the caller, which reads the type's default.

#include <atomic>
#include <cstddef>

#include "kits/save/iSaveSerializer.h"

namespace CoreModules::SaveLoadSystem {

class JsonSaveSerializer final : public iSaveSerializer, public iOverwriteSerializer {
 public:
  explicit JsonSaveSerializer(bool prettyPrint = false) : _prettyPrint(prettyPrint) {}

  std::string Format() const override { return "json"; }
  std::string SerializeValue(const SaveValueRef& value) override;
  bool TryDeserializeValue(std::string_view text, const SaveValueSlot& out, std::string& error) override;
  bool TryDeserializeIntoValue(std::string_view text, const SaveValueSlot& target, std::string& error) override;

  bool PrettyPrint() const { return _prettyPrint; }

 private:
  bool _prettyPrint;
  // The length of the last text written: a slot's next text is nearly always about as long,
  // so it is written into room made once instead of grown by doubling.
  std::atomic<std::size_t> _lastLength{0};
};

}  // namespace CoreModules::SaveLoadSystem
