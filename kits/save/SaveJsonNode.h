/*
 * Turns a parsed JSON value into a typed object by choosing one branch of Read at compile time
 * from the target type. After a successful Document::Parse, Root gives the starting Node; FromNode
 * names the path's root and calls Read. Compound targets call Read again for their parts and
 * extend the path on the way down, so a report can name the place that failed. Objects with fixed
 * members keep what did read when another member fails, while lists, maps and optionals are built
 * aside and replace the target only on success.
 */
#pragma once
// A parsed JSON text held in a compact arena, and the reading of engine types from it
// without the engine's document tree. Reading follows engine::JsonCodec's rules exactly
// (what is accepted, what is logged, what is kept), so a value reads the same whichever
// path read it. The parser accepts only what the engine's limited reader accepts (strict
// JSON, UTF-8 checked, nesting at most 256 levels, the size cap); anything else is left
// to the engine's reader, whose verdict and message stand.

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "kits/save/SaveJsonWriter.h"

namespace CoreModules::SaveLoadSystem::jsonnode {

// A bare pointer that owns nothing: copying a Node copies the pointer, and a Node must not be used
// after the storage it points into is gone.
class Node {
 public:
  enum class Kind { Null, Boolean, Unsigned, Integer, Float, String, Array, Object };
  explicit Node(const void* value) : _v(value) {}

  Kind GetKind() const;
  bool Boolean() const;
  std::uint64_t Unsigned() const;
  std::int64_t Integer() const;
  double Number() const;  // any number as a double
  std::string_view String() const;
  std::size_t Size() const;                // array elements or object members
  Node Element(std::size_t i) const;       // arrays
  std::string_view Key(std::size_t i) const;  // objects
  Node Value(std::size_t i) const;
  // The last member of that name (a repeated key keeps its last value).
  std::optional<Node> Find(std::string_view name) const;
  // The same value in the engine's tree, for codecs this reader does not know.
  engine::Json ToJson() const;
  // A small value of the same kind, for the engine's mismatch reports.
  engine::Json KindSample() const;
  // Compares addresses, not contents: two members that both hold 1 are still different nodes. The
  // map branch of Read relies on this to recognise a repeated key.
  bool Same(const Node& other) const { return _v == other._v; }

 private:
  const void* _v;
};

class Document {
 public:
  Document();
  // Declared without a body here because unique_ptr needs the complete Impl to delete it, and this
  // header only names that type.
  ~Document();
  // False when the text is not accepted here (see above).
  bool Parse(std::string_view text, std::size_t maxBytes);
  Node Root() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

template <class T>
bool Read(const Node& j, T& out, const engine::JsonPath& path);

namespace detail {
using jsonwriter::detail::IsOptional;
using jsonwriter::detail::IsStringMap;
using jsonwriter::detail::IsVector;

// Returns false so that a caller can report and leave in one statement. The report gets a sample
// rather than the whole value, so a large array is not rebuilt for one message.
inline bool Mismatch(const engine::JsonPath& path, std::string_view expected, const Node& got) {
  engine::reflect_detail::ReportMismatch(path, expected, got.KindSample());
  return false;
}

// Owner is deduced from the target and from the member pointers alike, so both must name exactly
// the same class.
template <class Owner, class... F>
bool Members(const Node& j, Owner& out, const engine::JsonPath& path, std::string_view kind,
             const std::pair<const char*, F Owner::*>&... members) {
  if (j.GetKind() != Node::Kind::Object) return Mismatch(path, kind, j);
  bool ok = true;
  const auto one = [&](const char* name, auto Owner::*member) {
    const std::optional<Node> v = j.Find(name);
    // An absent member is no error: the target keeps the value it had.
    if (!v) return;
    // A failed member does not stop the others. From {"x":"a","y":2}, x keeps its old value, y
    // becomes 2 and the result is false.
    if (!Read(*v, out.*member, path.Field(name))) ok = false;
  };
  (one(members.first, members.second), ...);
  return ok;
}
}  // namespace detail

template <class T>
bool Read(const Node& j, T& out, const engine::JsonPath& path) {
  using K = Node::Kind;
  const K kind = j.GetKind();
  if constexpr (std::is_same_v<T, bool>) {
    if (kind != K::Boolean) return detail::Mismatch(path, "a boolean", j);
    out = j.Boolean();
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    const auto outOfRange = [&] {
      engine::reflect_detail::ReportOutOfRange(path, j.ToJson());
      return false;
    };
    if (kind == K::Unsigned) {
      const std::uint64_t u = j.Unsigned();
      // in_range compares by value across signedness, so 300 for an 8-bit unsigned target is
      // refused instead of being cut to 44.
      if (!std::in_range<T>(u)) return outOfRange();
      out = static_cast<T>(u);
      return true;
    }
    if (kind == K::Integer) {
      const std::int64_t s = j.Integer();
      if (!std::in_range<T>(s)) return outOfRange();
      out = static_cast<T>(s);
      return true;
    }
    if (kind == K::Float) {
      const double d = j.Number();
      // A power of two is exact as a double, whereas the largest 64-bit integer would round up.
      // The upper bound is therefore exclusive: for an 8-bit unsigned target the limit is 256, so
      // 255.0 is accepted and 256.0 is not.
      const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
      const double low = std::is_signed_v<T> ? -limit : 0.0;
      // This must come before the cast, which is undefined for a double outside the target's
      // range. 3.0 is read as 3, while 3.5 is refused as out of range, not as a mismatch.
      if (d != std::trunc(d) || !(d >= low && d < limit)) return outOfRange();
      out = static_cast<T>(d);
      return true;
    }
    return detail::Mismatch(path, "an integer", j);
  } else if constexpr (std::is_enum_v<T>) {
    // Goes through the integer branch, so the range of the underlying type applies and the enum is
    // untouched on failure.
    std::underlying_type_t<T> u{};
    if (!Read(j, u, path)) return false;
    out = static_cast<T>(u);
    return true;
  } else if constexpr (std::is_same_v<T, float>) {
    if (kind != K::Unsigned && kind != K::Integer && kind != K::Float) return detail::Mismatch(path, "a number", j);
    const double d = j.Number();
    // Checked while still a double, since narrowing comes after: 1e39 is above the largest float
    // and is refused.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
      engine::reflect_detail::ReportOutOfRange(path, j.ToJson());
      return false;
    }
    out = static_cast<float>(d);
    return true;
  } else if constexpr (std::is_same_v<T, double>) {
    if (kind != K::Unsigned && kind != K::Integer && kind != K::Float) return detail::Mismatch(path, "a number", j);
    out = j.Number();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (kind != K::String) return detail::Mismatch(path, "a string", j);
    out.assign(j.String());
    return true;
  } else if constexpr (std::is_same_v<T, engine::Vector2>) {
    // Bound as the glm type because the member pointers belong to it; Members then deduces a
    // single Owner. The branches below do the same for their glm types.
    glm::vec2& v = out;
    return detail::Members(j, v, path, "an object {x, y}", std::pair{"x", &glm::vec2::x}, std::pair{"y", &glm::vec2::y});
  } else if constexpr (std::is_same_v<T, engine::Vector3>) {
    glm::vec3& v = out;
    return detail::Members(j, v, path, "an object {x, y, z}", std::pair{"x", &glm::vec3::x},
                           std::pair{"y", &glm::vec3::y}, std::pair{"z", &glm::vec3::z});
  } else if constexpr (std::is_same_v<T, engine::Vector4>) {
    glm::vec4& v = out;
    return detail::Members(j, v, path, "an object {x, y, z, w}", std::pair{"x", &glm::vec4::x},
                           std::pair{"y", &glm::vec4::y}, std::pair{"z", &glm::vec4::z}, std::pair{"w", &glm::vec4::w});
  } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
    glm::quat& q = out;
    return detail::Members(j, q, path, "an object {x, y, z, w}", std::pair{"x", &glm::quat::x},
                           std::pair{"y", &glm::quat::y}, std::pair{"z", &glm::quat::z}, std::pair{"w", &glm::quat::w});
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    return detail::Members(j, out, path, "an object {r, g, b, a}", std::pair{"r", &engine::Color::r},
                           std::pair{"g", &engine::Color::g}, std::pair{"b", &engine::Color::b},
                           std::pair{"a", &engine::Color::a});
  } else if constexpr (detail::IsVector<T> && !std::is_same_v<T, std::vector<bool>>) {
    if (kind != K::Array) return detail::Mismatch(path, "an array", j);
    // Elements start from default values, not from the old contents of out, so a member missing
    // inside an element does not inherit anything from the previous list.
    T read(j.Size());
    for (std::size_t i = 0; i < read.size(); ++i) {
      // The first bad element ends the read: its own report comes first, then the note that the
      // list was not applied.
      if (!Read(j.Element(i), read[i], path.Element(i))) {
        engine::reflect_detail::ReportNotApplied(path, "list");
        return false;
      }
    }
    out = std::move(read);
    return true;
  } else if constexpr (detail::IsStringMap<T>) {
    if (kind != K::Object) return detail::Mismatch(path, "an object", j);
    T read;
    for (std::size_t i = 0; i < j.Size(); ++i) {
      const std::string key(j.Key(i));
      // In {"a":1,"b":2,"a":3} the first "a" is not the node Find returns, so it is passed over
      // and 3 is stored later. A skipped value is never read, so its type cannot fail the map.
      if (const std::optional<Node> last = j.Find(key); !last || !last->Same(j.Value(i))) {
        continue;  // a repeated key: its last value counts
      }
      if (!Read(j.Value(i), read[key], path.Field(key))) {
        engine::reflect_detail::ReportNotApplied(path, "map");
        return false;
      }
    }
    out = std::move(read);
    return true;
  } else if constexpr (detail::IsOptional<T>) {
    if (kind == K::Null) {
      out.reset();
      return true;
    }
    // Starts from the current value so that a partial object merges into it: holding a=1, b=2 and
    // reading {"b":5} gives a=1, b=5. An empty optional starts from a default value.
    typename T::value_type value = out ? *out : typename T::value_type{};
    if (!Read(j, value, path)) return false;
    out = std::move(value);
    return true;
  } else if constexpr (engine::Reflected<T>) {
    if (kind != K::Object) return detail::Mismatch(path, "an object", j);
    // Follows the same rule as Members: absent fields stay as they are, and a failure is
    // remembered while the remaining fields are still read.
    bool ok = true;
    std::apply(
        [&](const auto&... field) {
          const auto one = [&](const auto& f) {
            const std::optional<Node> v = j.Find(f.name);
            if (v && !Read(*v, out.*(f.member), path.Field(f.name))) ok = false;
          };
          (one(field), ...);
        },
        engine::ReflectFields<T>());
    return ok;
  } else {
    // std::vector<bool> also ends up here, because its elements are proxies that cannot bind to
    // the bool& Read needs.
    return engine::JsonCodec<T>::Read(j.ToJson(), out, path);
  }
}

// As engine::FromJson.
template <class T>
bool FromNode(const Node& j, T& value) {
  std::string_view root = "value";
  if constexpr (engine::Reflected<T>) root = engine::ReflectName<T>();
  return Read(j, value, engine::JsonPath{nullptr, root, -1});
}

}  // namespace CoreModules::SaveLoadSystem::jsonnode
