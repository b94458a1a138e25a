#include "kits/save/SaveJsonScan.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <nlohmann/json.hpp>

#include "engine/json/JsonReader.h"

namespace CoreModules::SaveLoadSystem::jsonscan {

namespace {

class FlatHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, FlatHandler> {
 public:
  explicit FlatHandler(const std::vector<Member>& members) : _members(members) {}

  bool Default() { return Scalar(); }
  bool Null() { return Top() ? Skip() : Scalar(); }
  bool Bool(bool) { return Scalar(); }
  bool Int(int v) { return Integer(v); }
  bool Uint(unsigned v) { return Integer(static_cast<std::int64_t>(v)); }
  bool Int64(std::int64_t v) { return Integer(v); }
  bool Uint64(std::uint64_t v) {
    // Out of range matters only for a member being read; elsewhere the number is skipped.
    if (v > static_cast<std::uint64_t>(INT64_MAX)) return Top() && _current ? Mismatch("an integer in range") : Skip();
    return Integer(static_cast<std::int64_t>(v));
  }
  bool Double(double) { return Scalar(); }
  bool String(const char* s, rapidjson::SizeType length, bool) {
    if (!Top()) return Scalar();
    if (_current && _current->text) {
      _current->text->assign(s, length);
      _current = nullptr;
      return true;
    }
    return _current ? Mismatch("an integer in range") : Skip();
  }
  bool Key(const char* s, rapidjson::SizeType length, bool) {
    if (_depth == 1) {
      _current = nullptr;
      const std::string_view key(s, length);
      for (const Member& m : _members) {
        if (key == m.name) _current = &m;
      }
    }
    return true;
  }
  bool StartObject() { return Open(); }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool StartArray() { return Open(); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

  bool tooDeep = false;
  std::string wrongType;

 private:
  // A value at the top object's level for the member being read.
  bool Top() const { return _depth == 1; }
  bool Skip() {
    _current = nullptr;
    return true;
  }
  bool Scalar() {
    if (Top() && _current) return Mismatch(_current->text ? "a string" : "an integer in range");
    return true;
  }
  bool Integer(std::int64_t v) {
    if (!Top() || !_current) return Skip();
    if (!_current->integer || v < _current->min || v > _current->max) {
      return Mismatch(_current->text ? "a string" : "an integer in range");
    }
    *_current->integer = v;
    _current = nullptr;
    return true;
  }
  bool Mismatch(const char* expected) {
    wrongType = std::string("member '") + _current->name + "' is not " + expected;
    return false;
  }
  bool Open() {
    if (_depth == 1 && _current) return Mismatch(_current->text ? "a string" : "an integer in range");
    if (++_depth > engine::JsonLimits::DefaultMaxDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  }
  bool Close() {
    --_depth;
    return true;
  }

 private:
  const std::vector<Member>& _members;
  const Member* _current = nullptr;
  std::size_t _depth = 0;
};

}  // namespace

Outcome ReadFlatObject(std::string_view text, std::size_t maxBytes, const std::vector<Member>& members,
                       std::string& error) {
  if (text.size() > maxBytes) return Outcome::Refused;
  // The root's kind first: an object is read here, anything else is the engine reader's.
  std::size_t first = 0;
  while (first < text.size() && (text[first] == ' ' || text[first] == '\t' || text[first] == '\n' || text[first] == '\r'))
    ++first;
  if (first == text.size() || text[first] != '{') return Outcome::Refused;
  FlatHandler handler(members);
  rapidjson::MemoryStream stream(text.data(), text.size());
  rapidjson::Reader reader;
  constexpr unsigned Flags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;
  if (reader.Parse<Flags>(stream, handler)) return Outcome::Read;
  if (!handler.wrongType.empty()) {
    // The text may still be malformed further on; the engine's reader has the last word
    // on syntax, this reader on member types.
    std::string syntax;
    nlohmann::json ignored;
    if (!engine::JsonReader::TryParse(text, ignored, syntax, engine::JsonLimits{.maxBytes = maxBytes})) {
      return Outcome::Refused;
    }
    error = handler.wrongType;
    return Outcome::WrongType;
  }
  return Outcome::Refused;
}

}  // namespace CoreModules::SaveLoadSystem::jsonscan
