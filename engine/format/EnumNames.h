#pragma once
// Member names for enumerations, opt-in per enum:
//
//   namespace game { enum class Tier { Low, Medium, High }; QV_ENUM_NAMES(Tier, Low, Medium, High) }
//
// The macro goes in the namespace that declares the enum (for an enum nested in a class,
// the class's namespace), so lookup finds it from anywhere. The formatter then prints
// members by name; a value that names no member prints as its number.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct EnumNameEntry {
  std::int64_t value;
  std::string_view name;
};

class EnumNameTable {
 public:
  // `names` is the macro's stringified member list, "A, B, C", in the order of `values`.
  template <class E>
  EnumNameTable(std::string_view names, std::initializer_list<E> values) {
    std::vector<std::int64_t> numbers;
    for (E v : values) numbers.push_back(static_cast<std::int64_t>(v));
    Build(names, numbers);
  }

  // The first member declared with that value.
  std::optional<std::string_view> Name(std::int64_t value) const;
  std::optional<std::int64_t> Value(std::string_view name) const;
  const std::vector<EnumNameEntry>& Entries() const { return entries_; }

 private:
  void Build(std::string_view names, const std::vector<std::int64_t>& values);
  std::vector<EnumNameEntry> entries_;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { QvEnumNames(e) } -> std::same_as<const EnumNameTable&>;
};

template <NamedEnum E>
std::optional<std::string_view> EnumName(E value) {
  return QvEnumNames(value).Name(static_cast<std::int64_t>(value));
}

// Exact, case-sensitive member name.
template <NamedEnum E>
bool TryParseEnum(std::string_view name, E& out) {
  const std::optional<std::int64_t> v = QvEnumNames(E{}).Value(name);
  if (!v) return false;
  out = static_cast<E>(*v);
  return true;
}

}  // namespace engine

#define QV_ENUM_NAMES(Enum, ...)                                                  \
  [[maybe_unused]] inline const ::engine::EnumNameTable& QvEnumNames(Enum) {      \
    using enum Enum;                                                              \
    static const ::engine::EnumNameTable table(#__VA_ARGS__, {__VA_ARGS__});      \
    return table;                                                                 \
  }
