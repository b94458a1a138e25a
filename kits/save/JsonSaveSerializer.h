#pragma once
// JSON through the engine's reflection: format "json", compact unless pretty printing is
// asked for. Reading never throws: malformed text is logged ("Deserialize failed: ...")
// and reported to the caller, which reads the type's default.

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
};

}  // namespace CoreModules::SaveLoadSystem
