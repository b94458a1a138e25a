/*
 * Keeps a list of named factories, searched from the front, and builds type-erased records from
 * them. Creation, reading from JSON and the defaults all run the factory stored by Add, so a
 * caller gets a new box each time.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/log/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::Shared() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(std::string name, std::type_index type, std::function<std::unique_ptr<RecordBox>()> create) {
  for (Entry& e : entries_) {
    if (e.name == name) {
      // Replaced in place, so the entry keeps its position in Names() and no name occurs twice.
      e.type = type;
      e.create = std::move(create);
      return;
    }
  }
  entries_.push_back({std::move(name), type, std::move(create)});
}

const TypeRegistry::Entry* TypeRegistry::Find(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

bool TypeRegistry::Contains(std::string_view name) const { return Find(name) != nullptr; }

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const Entry& e : entries_) names.push_back(e.name);
  return names;
}

std::optional<std::string> TypeRegistry::NameOfType(std::type_index type) const {
  // A type registered under several names answers with the earliest entry.
  for (const Entry& e : entries_)
    if (e.type == type) return e.name;
  return std::nullopt;
}

std::unique_ptr<RecordBox> TypeRegistry::Create(std::string_view name) const {
  const Entry* e = Find(name);
  if (!e) {
    Log::Warning("[Reflect] Unknown type name '" + std::string(name) + "'");
    return nullptr;
  }
  return e->create();
}

std::unique_ptr<RecordBox> TypeRegistry::FromJson(std::string_view name, const Json& json) const {
  std::unique_ptr<RecordBox> box = Create(name);
  // The result of the read is not passed on: a rejected field still yields a box, with that field
  // at its default.
  if (box) box->FromJson(json);
  return box;
}

std::optional<Json> TypeRegistry::DefaultJson(std::string_view name) const {
  // Find instead of Create, so an unknown name gives no warning here.
  const Entry* e = Find(name);
  if (!e) return std::nullopt;
  return e->create()->ToJson();
}

}  // namespace engine
