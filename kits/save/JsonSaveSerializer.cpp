#include "kits/save/JsonSaveSerializer.h"

#include "kits/save/DebugLogger.h"
#include "kits/save/SaveJsonCore.h"

namespace CoreModules::SaveLoadSystem {

std::string JsonSaveSerializer::SerializeValue(const SaveValueRef& value) {
  if (value.IsNull()) return {};
  if (!_prettyPrint && value.Ops().writeText) {
    // Straight from the fields: no document tree, the same bytes.
    std::string text;
    const std::size_t expected = _lastLength.load(std::memory_order_relaxed);
    text.reserve(expected + expected / 8);
    value.Ops().writeText(value.Get(), text);
    _lastLength.store(text.size(), std::memory_order_relaxed);
    // A much shorter text than the last one does not keep the room made for that one.
    if (text.capacity() > 2 * text.size() + 4096) text.shrink_to_fit();
    return text;
  }
  return jsoncore::Dump(jsoncore::ToJson(value), _prettyPrint);
}

bool JsonSaveSerializer::TryDeserializeValue(std::string_view text, const SaveValueSlot& out, std::string& error) {
  out.Reset();
  if (text.empty()) return true;
  if (jsoncore::Read(text, out, true, error)) return true;
  out.Reset();
  DebugLogger::Error("Deserialize failed: " + error);
  return false;
}

bool JsonSaveSerializer::TryDeserializeIntoValue(std::string_view text, const SaveValueSlot& target,
                                                 std::string& error) {
  if (text.empty() || target.IsNull()) return true;
  if (jsoncore::Read(text, target, false, error)) return true;
  DebugLogger::Error("DeserializeInto failed: " + error);
  return false;
}

}  // namespace CoreModules::SaveLoadSystem
