/*
 * Fills and searches the list that pairs enum member names with their values. Names are kept as
 * views, so the text given to Build must outlive the table, as the macro's string literal does.
 */
#include "engine/format/EnumNames.h"

namespace engine {

void EnumNameTable::Build(std::string_view names, const std::vector<std::int64_t>& values) {
  std::size_t index = 0;
  while (!names.empty() && index < values.size()) {
    const std::size_t comma = names.find(',');
    std::string_view name = names.substr(0, comma);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\n' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\n' || name.back() == '\t')) name.remove_suffix(1);
    entries_.push_back({values[index++], name});
    // Must stop here after the last name: npos + 1 wraps to 0, and the same name would be paired
    // with the next value.
    if (comma == std::string_view::npos) break;
    names.remove_prefix(comma + 1);
  }
}

std::optional<std::string_view> EnumNameTable::Name(std::int64_t value) const {
  for (const EnumNameEntry& e : entries_)
    if (e.value == value) return e.name;
  return std::nullopt;
}

std::optional<std::int64_t> EnumNameTable::Value(std::string_view name) const {
  for (const EnumNameEntry& e : entries_)
    if (e.name == name) return e.value;
  return std::nullopt;
}

}  // namespace engine
