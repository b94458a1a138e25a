#pragma once
// Named shader property values (float, int, colour, vector, texture) kept by id in the
// order they were first set. Materials and per-renderer overrides both hold one.
//
// Ids come from PropertyToId: the same name always gives the same id within a process.
// Reading a property that is absent gives zero (a null texture); reading one of another
// kind converts where it can (int <-> float truncating, colour <-> vector).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Texture;

int PropertyToId(std::string_view name);
// The name an id was made from; "" for an id never handed out.
std::string PropertyName(int id);

using PropertyValue = std::variant<float, int, Color, Vector4, std::shared_ptr<Texture>>;

class PropertySet {
 public:
  bool HasProperty(int id) const { return Find(id) != nullptr; }
  bool HasProperty(std::string_view name) const { return HasProperty(PropertyToId(name)); }

  void SetFloat(int id, float v) { Put(id, v); }
  void SetInt(int id, int v) { Put(id, v); }
  void SetColor(int id, const Color& v) { Put(id, v); }
  void SetVector(int id, const Vector4& v) { Put(id, v); }
  void SetTexture(int id, std::shared_ptr<Texture> v) { Put(id, std::move(v)); }
  void SetFloat(std::string_view name, float v) { SetFloat(PropertyToId(name), v); }
  void SetInt(std::string_view name, int v) { SetInt(PropertyToId(name), v); }
  void SetColor(std::string_view name, const Color& v) { SetColor(PropertyToId(name), v); }
  void SetVector(std::string_view name, const Vector4& v) { SetVector(PropertyToId(name), v); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> v) { SetTexture(PropertyToId(name), std::move(v)); }

  float GetFloat(int id) const;
  int GetInt(int id) const;
  Color GetColor(int id) const;
  Vector4 GetVector(int id) const;
  std::shared_ptr<Texture> GetTexture(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
  int GetInt(std::string_view name) const { return GetInt(PropertyToId(name)); }
  Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
  Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToId(name)); }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(PropertyToId(name)); }

  const std::vector<std::pair<int, PropertyValue>>& Values() const { return values_; }
  bool IsEmpty() const { return values_.empty(); }

 protected:
  const PropertyValue* Find(int id) const;
  void Put(int id, PropertyValue v);
  void ClearValues() { values_.clear(); }

 private:
  std::vector<std::pair<int, PropertyValue>> values_;
};

// A renderer's own values drawn over its materials without changing them.
class PropertyOverrides : public PropertySet {
 public:
  void Clear() { ClearValues(); }
  bool operator==(const PropertyOverrides& o) const { return Values() == o.Values(); }
};

}  // namespace engine
