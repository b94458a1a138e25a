#pragma once
// A grid of text cells by column and row, with typed setters and getters, to and from CSV
// text (quoted fields for commas, quotes and line breaks; quotes doubled), stored as plain
// text in any storage. Column and row counts only grow. One thread.

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "kits/save/Decimal.h"
#include "kits/save/ValueBox.h"
#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

class SaveSpreadsheet {
 public:
  template <class T>
  void SetCell(std::int32_t col, std::int32_t row, const T& value) {
    Store(col, row, Text(value));
  }
  std::string GetCell(std::int32_t col, std::int32_t row) const;
  // T's default for an empty cell or a text that does not convert (no log line).
  template <class T>
  T GetCell(std::int32_t col, std::int32_t row) const {
    const std::string text = GetCell(col, row);
    if constexpr (std::is_same_v<T, std::string>) {
      return text;
    } else {
      if (text.empty()) return T{};
      try {
        return Parse<T>(text);
      } catch (const std::exception&) {
        return T{};
      }
    }
  }

  std::string ToCsv() const;
  static SaveSpreadsheet FromCsv(std::string_view csv);
  bool Save(iSaveStorage& storage, const std::string& key) const { return storage.Write(key, ToCsv()); }
  static SaveSpreadsheet Load(iSaveStorage& storage, const std::string& key);

  std::int32_t ColumnCount() const { return _columns; }
  std::int32_t RowCount() const { return _rows; }

 private:
  static std::uint64_t Key(std::int32_t col, std::int32_t row) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(col)) << 32) | static_cast<std::uint32_t>(row);
  }
  void Store(std::int32_t col, std::int32_t row, std::string text);
  void Grow(std::int32_t col, std::int32_t row);

  template <class T>
  static std::string Text(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else {
      return ValueBox::PrimitiveText(value);
    }
  }
  template <class T>
  static T Parse(std::string_view text) {
    return ValueBox::ParsePrimitive<T>(text);
  }

  std::map<std::uint64_t, std::string> _cells;
  std::int32_t _columns = 0;
  std::int32_t _rows = 0;
};

}  // namespace CoreModules::SaveLoadSystem
