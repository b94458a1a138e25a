#pragma once
// Maps an object type and size to the template that builds it: the configuration asset
// "config/ObjectDatabase.json", whose entries name their templates by registered name.
// Sizes compare quantised, so (1.00004, 1, 1) and (1, 1, 1) are one key. The first entry
// of a key wins; later ones are reported each time the lookup is built.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FloatTriplet.h"
#include "core/ObjectType.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resources/ConfigFields.h"
#include "gameplay/levels/IObjectCatalog.h"

namespace Quorvel::Objects {

class ObjectDatabase final : public IObjectCatalog {
 public:
  static constexpr const char* ResourceName = "ObjectDatabase";
  // Finds a template by its registered name; null for a name nobody registered.
  using TemplateLookup = std::function<engine::Object*(std::string_view name)>;

  struct Entry {
    ObjectType type{};
    Util::FloatTriplet size;
    std::string prefabName;                   // as the asset names it
    engine::Handle<engine::Object> prefab;    // resolved from the name; missing reads as absent
  };

  class ObjectKey {
   public:
    ObjectKey(ObjectType type, const Util::FloatTriplet& size) : _type(type), _size(size) {}
    bool operator==(const ObjectKey& o) const { return _type == o._type && _size == o._size; }
    std::size_t Hash() const;

   private:
    ObjectType _type;
    Util::FloatTriplet _size;
  };

  ObjectDatabase() = default;
  explicit ObjectDatabase(std::vector<Entry> items) : items_(std::move(items)) {}

  // The asset with its template names resolved, or null when it is missing (the caller
  // logs its own warning) or malformed (logged).
  static std::shared_ptr<ObjectDatabase> Load(const TemplateLookup& templates);

  const std::vector<Entry>& Items() const { return items_; }
  void SetItems(std::vector<Entry> items);
  // Resolves every entry's template name again.
  void ResolveTemplates(const TemplateLookup& templates);

  bool TryGetPrefab(ObjectType type, const Util::FloatTriplet& size, engine::Object*& prefab) const;
  bool Supports(ObjectType type, const Util::FloatTriplet& size) const override;
  // Appends, in entry order, the template of every entry whose type is listed and whose
  // template is not yet in `results`.
  void CollectPrefabs(const std::vector<ObjectType>* types, std::vector<engine::Object*>* results) const;

  friend void FromJson(const nlohmann::json& json, ObjectDatabase& database);

 private:
  struct KeyHash {
    std::size_t operator()(const ObjectKey& k) const { return k.Hash(); }
  };
  void BuildLookup() const;

  std::vector<Entry> items_;
  mutable std::unordered_map<ObjectKey, engine::Handle<engine::Object>, KeyHash> lookup_;
  mutable bool lookupBuilt_ = false;
};

void FromJson(const nlohmann::json& json, ObjectDatabase::Entry& entry);
void FromJson(const nlohmann::json& json, ObjectDatabase& database);

}  // namespace Quorvel::Objects
