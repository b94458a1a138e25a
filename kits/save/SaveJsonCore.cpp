/*
 * Converts save values to and from JSON through the hooks in a value's Ops, some of which a type
 * may lack. Read tries up to three routes in turn: straight from the text, through a parsed node
 * tree, then through an engine JSON value.
 */
#include "kits/save/SaveJsonCore.h"

#include <stdexcept>

#include "kits/save/SaveJsonText.h"

namespace CoreModules::SaveLoadSystem::jsoncore {

engine::Json ToJson(const SaveValueRef& value) {
  if (!value.Ops().toJson) {
    throw std::invalid_argument("The type " + std::string(value.Ops().typeName()) + " has no JSON form.");
  }
  return value.Ops().toJson(value.Get());
}

bool Parse(std::string_view text, engine::Json& out, std::string& error) {
  return jsontext::Parse(text, out, error);
}

bool Read(std::string_view text, const SaveValueSlot& out, bool fresh, std::string& error) {
  // The plainest form (the kit's own) first, straight from the text.
  if (out.Ops().fromText && out.Ops().fromText(text, jsontext::MaxPayloadBytes, out.Get(), fresh)) return true;
  // Once the text parses here, a misfit is final and the engine route is not tried. Only a text
  // this parser refuses, or a type without fromNode, goes on to it.
  if (out.Ops().fromNode) {
    jsonnode::Document document;
    if (document.Parse(text, jsontext::MaxPayloadBytes)) {
      if (out.Ops().fromNode(document.Root(), out.Get(), fresh)) return true;
      error = "the JSON does not fit " + std::string(out.Ops().typeName()) + ".";
      return false;
    }
    // Not accepted by the fast reader: the engine's limited reader decides, with its message.
  }
  engine::Json json;
  // The short circuit keeps the parse error from being overwritten by ReadParsed.
  return Parse(text, json, error) && ReadParsed(json, out, fresh, error);
}

bool ReadParsed(const engine::Json& json, const SaveValueSlot& out, bool fresh, std::string& error) {
  if (!out.Ops().fromJson) {
    error = "The type " + std::string(out.Ops().typeName()) + " has no JSON form.";
    return false;
  }
  if (!out.Ops().fromJson(json, out.Get(), fresh)) {
    error = "the JSON does not fit " + std::string(out.Ops().typeName()) + ".";
    return false;
  }
  return true;
}

std::string Dump(const engine::Json& json, bool pretty) { return engine::Dump(json, pretty); }

}  // namespace CoreModules::SaveLoadSystem::jsoncore
