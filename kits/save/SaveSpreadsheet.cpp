/*
 * Keeps a sparse grid of text cells and converts it to and from CSV. Store is the one way in for
 * cell text and also widens the grid through Grow; ToCsv walks the full rectangle, while FromCsv
 * parses character by character and fills a new sheet.
 */
#include "kits/save/SaveSpreadsheet.h"

#include <algorithm>

namespace CoreModules::SaveLoadSystem {

// Counts are the highest index plus one: a cell at column 2, row 0 of an empty sheet gives 3
// columns and 1 row.
void SaveSpreadsheet::Grow(std::int32_t col, std::int32_t row) {
  _columns = std::max(_columns, col + 1);
  _rows = std::max(_rows, row + 1);
}

void SaveSpreadsheet::Store(std::int32_t col, std::int32_t row, std::string text) {
  if (col < 0 || row < 0) return;  // no cell lies before column or row 0
  _cells[Key(col, row)] = std::move(text);
  Grow(col, row);
}

std::string SaveSpreadsheet::GetCell(std::int32_t col, std::int32_t row) const {
  // Negative indexes find nothing, as Store keeps no such cell.
  const auto it = _cells.find(Key(col, row));
  return it == _cells.end() ? std::string() : it->second;
}

namespace {
void Escape(std::string& out, const std::string& cell) {
  // Only cells with a comma, quote or line break are quoted: a"b becomes "a""b", and plain text
  // stays as it is.
  if (cell.find_first_of(",\"\n\r") == std::string::npos) {
    out += cell;
    return;
  }
  out.push_back('"');
  for (const char c : cell) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}
}  // namespace

std::string SaveSpreadsheet::ToCsv() const {
  std::string out;
  for (std::int32_t row = 0; row < _rows; ++row) {
    for (std::int32_t col = 0; col < _columns; ++col) {
      if (col > 0) out.push_back(',');
      // A missing cell leaves an empty field, so with 3 columns each row has two separators.
      if (const auto it = _cells.find(Key(col, row)); it != _cells.end()) Escape(out, it->second);
    }
    out.push_back('\n');
  }
  return out;
}

SaveSpreadsheet SaveSpreadsheet::FromCsv(std::string_view csv) {
  SaveSpreadsheet sheet;
  std::string field;
  std::int32_t col = 0, row = 0;
  bool quoted = false;
  auto commit = [&] {
    if (!field.empty()) sheet.Store(col, row, field);
    else sheet.Grow(col, row);
    field.clear();
  };
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c != '"') {
        field.push_back(c);
      } else if (i + 1 < csv.size() && csv[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    switch (c) {
      case '\n':
        commit();
        ++row;
        col = 0;
        break;
      // Dropped outside quotes, so CRLF line ends read like LF; inside quotes it is kept.
      case '\r': break;
      case '"': quoted = true; break;
      case ',':
        commit();
        ++col;
        break;
      default: field.push_back(c);
    }
  }
  // Commits a last line that has no line break. After "a,b\n" the field is empty and col is 0, so
  // no extra row appears.
  if (!field.empty() || col > 0) commit();
  return sheet;
}

SaveSpreadsheet SaveSpreadsheet::Load(iSaveStorage& storage, const std::string& key) {
  const std::optional<std::string> text = storage.Read(key);
  return text ? FromCsv(*text) : SaveSpreadsheet();
}

}  // namespace CoreModules::SaveLoadSystem
