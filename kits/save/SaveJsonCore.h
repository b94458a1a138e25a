#pragma once
// The JSON steps the kit's two JSON serializers share (a source-only header).

#include <string>
#include <string_view>

#include "kits/save/SaveValue.h"

namespace CoreModules::SaveLoadSystem::jsoncore {

// Throws std::invalid_argument for a type without a JSON form.
engine::Json ToJson(const SaveValueRef& value);
// Parses (through the limited reader) and reads; false with the reason. `fresh`: a new
// value, else an overwrite.
bool Read(std::string_view text, const SaveValueSlot& out, bool fresh, std::string& error);
bool Parse(std::string_view text, engine::Json& out, std::string& error);
// Reads an already parsed value.
bool ReadParsed(const engine::Json& json, const SaveValueSlot& out, bool fresh, std::string& error);
std::string Dump(const engine::Json& json, bool pretty);

}  // namespace CoreModules::SaveLoadSystem::jsoncore
