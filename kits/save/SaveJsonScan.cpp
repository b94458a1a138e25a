#include "kits/save/SaveJsonScan.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <nlohmann/json.hpp>

#include "engine/json/JsonReader.h"
#include "kits/save/SaveJsonWriter.h"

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

// The form the kit writes: `{"name":value,...}` with no whitespace, every value a text
// without escapes or an integer without fraction or exponent. Read without the parser in one
// pass over the text; false as soon as anything else shows (an escape, another kind of value,
// a member of another type or out of range, anything after the object), and the parser then
// reads the whole text again and has the last word. The text is known to be UTF-8.
bool ReadCompact(std::string_view text, const std::vector<Member>& members) {
  const std::size_t n = text.size();
  std::size_t i = 1;  // past the '{'
  // A text from its opening quote to its closing one; false when it holds an escape or a
  // control character.
  const auto textAt = [&](std::size_t at, std::string_view& out) {
    if (at >= n || text[at] != '"') return false;
    const std::size_t end = jsonwriter::FirstEscaped(text, at + 1);
    if (end >= n || text[end] != '"') return false;
    out = text.substr(at + 1, end - at - 1);
    i = end + 1;
    return true;
  };
  if (i < n && text[i] == '}') return i + 1 == n;
  for (;;) {
    std::string_view key;
    if (!textAt(i, key) || i >= n || text[i] != ':') return false;
    ++i;
    const Member* member = nullptr;
    for (const Member& m : members) {
      if (key == m.name) member = &m;
    }
    if (i >= n) return false;
    if (text[i] == '"') {
      std::string_view value;
      if (!textAt(i, value)) return false;
      if (member) {
        if (!member->text) return false;
        member->text->assign(value);
      }
    } else {
      // -?(0|[1-9][0-9]*), at most 18 digits so it cannot overflow.
      const bool negative = text[i] == '-';
      if (negative) ++i;
      const std::size_t digits = i;
      std::int64_t v = 0;
      for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (i - digits < 18) v = v * 10 + (text[i] - '0');
      }
      const std::size_t count = i - digits;
      if (count == 0 || count > 18 || (text[digits] == '0' && count > 1)) return false;
      if (i < n && (text[i] == '.' || text[i] == 'e' || text[i] == 'E')) return false;
      if (negative) v = -v;
      if (member) {
        if (!member->integer || v < member->min || v > member->max) return false;
        *member->integer = v;
      }
    }
    if (i >= n) return false;
    if (text[i] == '}') return i + 1 == n;
    if (text[i] != ',') return false;
    ++i;
  }
}

}  // namespace

Outcome ReadFlatObject(std::string_view text, std::size_t maxBytes, const std::vector<Member>& members,
                       std::string& error) {
  if (text.size() > maxBytes) return Outcome::Refused;
  // The root's kind first: an object is read here, anything else is the engine reader's.
  std::size_t first = 0;
  while (first < text.size() && (text[first] == ' ' || text[first] == '\t' || text[first] == '\n' || text[first] == '\r'))
    ++first;
  if (first == text.size() || text[first] != '{') return Outcome::Refused;
  const bool utf8 = jsonwriter::IsValidUtf8(text);
  if (utf8 && first == 0 && ReadCompact(text, members)) return Outcome::Read;
  FlatHandler handler(members);
  rapidjson::MemoryStream stream(text.data(), text.size());
  rapidjson::Reader reader;
  // A text already known to be UTF-8 is not checked again character by character.
  constexpr unsigned Flags = rapidjson::kParseIterativeFlag;
  const bool read = utf8
                        ? static_cast<bool>(reader.Parse<Flags>(stream, handler))
                        : static_cast<bool>(reader.Parse<Flags | rapidjson::kParseValidateEncodingFlag>(stream, handler));
  if (read) return Outcome::Read;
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
