/*
 * Hands out integer ids for property names from one process-wide registry, and implements the
 * lookup, insertion and typed reads of a property list. Typed reads go through Find, then try the
 * requested kind before a convertible one.
 */
#include "engine/render/PropertySet.h"

#include <map>

namespace engine {

namespace {

// The two members mirror each other: names[ids[n]] is n. Entries are only added, so an id stays
// valid.
struct IdRegistry {
  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names{""};  // id 0 is never handed out
};

// Built on the first call, so static initialisers elsewhere can already ask for ids.
IdRegistry& Ids() {
  static IdRegistry r;
  return r;
}

}  // namespace

int PropertyToId(std::string_view name) {
  IdRegistry& r = Ids();
  if (auto it = r.ids.find(name); it != r.ids.end()) return it->second;
  // Taken before the name is appended, so it is the index the name will get; the first name gets
  // 1.
  const int id = static_cast<int>(r.names.size());
  r.names.emplace_back(name);
  r.ids.emplace(std::string(name), id);
  return id;
}

std::string PropertyName(int id) {
  const IdRegistry& r = Ids();
  return id > 0 && id < static_cast<int>(r.names.size()) ? r.names[static_cast<std::size_t>(id)] : std::string();
}

// The pointer refers into values_, so a Put that appends or a clear can invalidate it.
const PropertyValue* PropertySet::Find(int id) const {
  for (const auto& [key, value] : values_) {
    if (key == id) return &value;
  }
  return nullptr;
}

// Replacing in place keeps one entry per id and its original position; a value may change kind.
void PropertySet::Put(int id, PropertyValue v) {
  for (auto& [key, value] : values_) {
    if (key == id) {
      value = std::move(v);
      return;
    }
  }
  values_.emplace_back(id, std::move(v));
}

float PropertySet::GetFloat(int id) const {
  const PropertyValue* v = Find(id);
  if (!v) return 0.0f;
  if (const float* f = std::get_if<float>(v)) return *f;
  if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
  return 0.0f;
}

int PropertySet::GetInt(int id) const {
  const PropertyValue* v = Find(id);
  if (!v) return 0;
  if (const int* i = std::get_if<int>(v)) return *i;
  if (const float* f = std::get_if<float>(v)) {
    // Negated so that NaN, which fails both comparisons, also gives 0. It guards the cast, which
    // is undefined out of range: 3e9 gives 0, -2.7 gives -2.
    if (!(*f > -2147483648.0f && *f < 2147483648.0f)) return 0;
    return static_cast<int>(*f);
  }
  return 0;
}

Color PropertySet::GetColor(int id) const {
  const PropertyValue* v = Find(id);
  if (!v) return Color();
  if (const Color* c = std::get_if<Color>(v)) return *c;
  if (const Vector4* q = std::get_if<Vector4>(v)) return Color(q->x, q->y, q->z, q->w);
  return Color();
}

Vector4 PropertySet::GetVector(int id) const {
  const PropertyValue* v = Find(id);
  if (!v) return Vector4();
  if (const Vector4* q = std::get_if<Vector4>(v)) return *q;
  if (const Color* c = std::get_if<Color>(v)) return Vector4(c->r, c->g, c->b, c->a);
  return Vector4();
}

std::shared_ptr<Texture> PropertySet::GetTexture(int id) const {
  const PropertyValue* v = Find(id);
  if (!v) return nullptr;
  if (const auto* t = std::get_if<std::shared_ptr<Texture>>(v)) return *t;
  return nullptr;
}

}  // namespace engine
