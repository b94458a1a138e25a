/*
 * Turns level text into a LevelData tree by recursive descent: Parse reads the root, ReadRows
 * builds each array, and the Read overload for the row type fills one row field by field. The
 * scalar readers write to their target only once a value has been found and checked, so a missing
 * key leaves the struct's initial value in place. A path string grows on the way down, and the
 * first bad value throws LevelParseError with that path in its message, which abandons the whole
 * level.
 */
#include "gameplay/levels/LevelJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json/JsonReader.h"

namespace Quorvel::Level {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& path, const char* expected) {
  throw LevelParseError("field '" + path + "' is not " + expected);
}

// The path is empty at the root, so a top-level key stands alone there. Deeper down the two
// helpers alternate: "stages" becomes "stages[0]", then "stages[0].tables", then
// "stages[0].tables[2]".
std::string Child(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
std::string Element(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// The value of a key, or null when the key is missing or null.
const json* Find(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// Signed, unsigned and whole-valued float forms all end up in one 64-bit value, and `out` is
// written only after the last check has passed.
void ReadInt(const json& object, const char* key, const std::string& path, int& out) {
  const json* v = Find(object, key);
  if (!v) return;
  const std::string where = Child(path, key);
  std::int64_t value = 0;
  if (v->is_number_integer()) {
    // The JSON library counts unsigned values as integers too, so this test has to sit inside the
    // integer branch.
    if (v->is_number_unsigned()) {
      const auto u = v->get<std::uint64_t>();
      // Compared while still unsigned: 18446744073709551615 would become -1 in the signed type and
      // slip through the range check below.
      if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Fail(where, "an integer in range");
      value = static_cast<std::int64_t>(u);
    } else {
      value = v->get<std::int64_t>();
    }
  } else if (v->is_number_float()) {
    // 3.0 written by a tool is still 3; 2.5 is not an integer.
    const double d = v->get<double>();
    // The size limit keeps the cast to 64 bits defined. It lets 2147483648.0 through, which the
    // range check below then rejects, while -2147483648.0 is a valid int and is kept.
    if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 2147483648.0) Fail(where, "an integer");
    value = static_cast<std::int64_t>(d);
  } else {
    Fail(where, "an integer");
  }
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    Fail(where, "an integer in range");
  }
  out = static_cast<int>(value);
}

template <class E>
void ReadEnum(const json& object, const char* key, const std::string& path, E& out) {
  // Starting from the current value makes a missing key cast back to the same enumerator.
  // Enumerations are read as numbers, so a name such as "Left" fails as not an integer.
  int raw = static_cast<int>(out);
  ReadInt(object, key, path, raw);
  out = static_cast<E>(raw);
}

float ToFloat(const json& v, const std::string& where) {
  // Integers count as numbers here, so 2 and 2.0 read the same.
  if (!v.is_number()) Fail(where, "a number");
  const double d = v.get<double>();
  // Tested as a double, before narrowing: 1e39 is a fine double but lies beyond the largest float,
  // about 3.4e38, and converting it would be undefined.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    Fail(where, "a number in range");
  }
  return static_cast<float>(d);
}

void ReadFloat(const json& object, const char* key, const std::string& path, float& out) {
  if (const json* v = Find(object, key)) out = ToFloat(*v, Child(path, key));
}

void ReadBool(const json& object, const char* key, const std::string& path, bool& out) {
  const json* v = Find(object, key);
  if (!v) return;
  if (!v->is_boolean()) Fail(Child(path, key), "a boolean");
  out = v->get<bool>();
}

// A vector object; `keys` lists its components in order.
template <std::size_t N>
void ReadVector(const json& object, const char* key, const std::string& path, const char* const (&keys)[N],
                float* (&&fields)[N]) {
  const json* v = Find(object, key);
  if (!v) return;
  const std::string where = Child(path, key);
  if (!v->is_object()) Fail(where, "an object");
  // Components are read one by one, so {"x": 2} sets x and keeps the y and z already there.
  for (std::size_t i = 0; i < N; ++i) ReadFloat(*v, keys[i], where, *fields[i]);
}

// Keys and field pointers pair up by position. Their common length N is deduced from both lists,
// so lists of different lengths do not compile.
void ReadTriplet(const json& object, const char* key, const std::string& path, Util::FloatTriplet& out) {
  static const char* const keys[] = {"x", "y", "z"};
  ReadVector(object, key, path, keys, {&out.x, &out.y, &out.z});
}

void ReadQuartet(const json& object, const char* key, const std::string& path, Util::FloatQuartet& out) {
  static const char* const keys[] = {"x", "y", "z", "w"};
  ReadVector(object, key, path, keys, {&out.x, &out.y, &out.z, &out.w});
}

void ReadTuple(const json& object, const char* key, const std::string& path, Util::FloatTuple& out) {
  static const char* const keys[] = {"x", "y"};
  ReadVector(object, key, path, keys, {&out.x, &out.y});
}

void Read(const json& j, const std::string& path, LevelObjectData& row) {
  ReadInt(j, "tableId", path, row.tableId);
  ReadEnum(j, "type", path, row.type);
  ReadTriplet(j, "size", path, row.size);
  ReadTriplet(j, "pos", path, row.pos);
  ReadQuartet(j, "rot", path, row.rot);
}

void Read(const json& j, const std::string& path, LevelTableData& row) {
  ReadInt(j, "id", path, row.id);
  ReadTriplet(j, "pos", path, row.pos);
  ReadQuartet(j, "rot", path, row.rot);
  ReadTriplet(j, "scl", path, row.scl);
  ReadTriplet(j, "dim", path, row.dim);
  ReadBool(j, "doRot", path, row.doRot);
  ReadFloat(j, "rotSpd", path, row.rotSpd);
  ReadBool(j, "movH", path, row.movH);
  ReadFloat(j, "movHMin", path, row.movHMin);
  ReadFloat(j, "movHMax", path, row.movHMax);
  ReadEnum(j, "dirH", path, row.dirH);
  ReadFloat(j, "movSpdH", path, row.movSpdH);
  ReadBool(j, "movV", path, row.movV);
  ReadFloat(j, "movVMin", path, row.movVMin);
  ReadFloat(j, "movVMax", path, row.movVMax);
  ReadEnum(j, "dirV", path, row.dirV);
  ReadFloat(j, "movSpdV", path, row.movSpdV);
}

void Read(const json& j, const std::string& path, LevelBlockerData& row) {
  ReadFloat(j, "width", path, row.width);
  ReadFloat(j, "initZ", path, row.initZ);
  ReadFloat(j, "startNormalized", path, row.startNormalized);
  ReadTuple(j, "minPos", path, row.minPos);
  ReadTuple(j, "maxPos", path, row.maxPos);
  ReadFloat(j, "posHalfCycleDuration", path, row.posHalfCycleDuration);
  ReadFloat(j, "initRotEuler", path, row.initRotEuler);
  ReadFloat(j, "rotInSecEuler", path, row.rotInSecEuler);
}

// ReadRows calls this overload for stages, and its definition calls ReadRows for the arrays inside
// a stage. The declaration has to come before the template so that the call there can find it.
void Read(const json& j, const std::string& path, LevelStageData& stage);

// An array of rows; a null element is an absent row.
template <class Row>
std::shared_ptr<std::vector<std::shared_ptr<Row>>> ReadRows(const json& object, const char* key,
                                                              const std::string& path) {
  const json* v = Find(object, key);
  if (!v) return nullptr;
  const std::string where = Child(path, key);
  if (!v->is_array()) Fail(where, "a list");
  auto rows = std::make_shared<std::vector<std::shared_ptr<Row>>>();
  rows->reserve(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    const json& element = (*v)[i];
    if (element.is_null()) {
      // The null keeps its slot, so the indexes of later rows still match those in the file.
      rows->push_back(nullptr);
      continue;
    }
    const std::string at = Element(where, i);
    if (!element.is_object()) Fail(at, "an object");
    auto row = std::make_shared<Row>();
    // The type of `row` picks the overload; for a stage this leads back into ReadRows, one level
    // deeper.
    Read(element, at, *row);
    rows->push_back(std::move(row));
  }
  return rows;
}

void Read(const json& j, const std::string& path, LevelStageData& stage) {
  stage.objects = ReadRows<LevelObjectData>(j, "objects", path);
  stage.tables = ReadRows<LevelTableData>(j, "tables", path);
  stage.blockers = ReadRows<LevelBlockerData>(j, "blockers", path);
}

}  // namespace

std::shared_ptr<LevelData> LevelJson::Parse(std::string_view text) {
  // Level files come from outside (a --levels folder, an edited asset): read them with the
  // depth and size limits, so a nesting bomb is this level's failure, not a crash.
  json root;
  std::string error;
  // The reader reports failure by its return value and a text; throwing here gives callers one
  // exception type for bad syntax and bad fields alike.
  if (!engine::JsonReader::TryParse(text, root, error)) throw LevelParseError(error);
  // Must come before the object test, which would otherwise turn a plain null into an error.
  if (root.is_null()) return nullptr;
  if (!root.is_object()) throw LevelParseError("the level is not a JSON object");
  auto level = std::make_shared<LevelData>();
  const std::string path;
  ReadInt(root, "levelIndex", path, level->levelIndex);
  ReadInt(root, "moveCount", path, level->moveCount);
  ReadEnum(root, "difficulty", path, level->difficulty);
  level->stages = ReadRows<LevelStageData>(root, "stages", path);
  return level;
}

}  // namespace Quorvel::Level
