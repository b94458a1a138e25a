#include "kits/save/SaveJsonNode.h"

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "engine/json/JsonReader.h"

namespace CoreModules::SaveLoadSystem::jsonnode {

namespace {

using RValue = rapidjson::Value;
const RValue& V(const void* p) { return *static_cast<const RValue*>(p); }

// The decimal power of a number text's leading significant digit (0 for "5", -3 for
// "0.005", 402 for "1e402"), saturated far beyond the double range.
long long Magnitude(const char* s, const char* end) {
  const char* e = std::find_if(s, end, [](char c) { return c == 'e' || c == 'E'; });
  long long exponent = 0;
  if (e != end) {
    const char* p = e + 1;
    const bool down = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    for (; p != end; ++p) exponent = std::min(exponent * 10 + (*p - '0'), 1LL << 40);
    if (down) exponent = -exponent;
  }
  long long lead = 0;
  bool fraction = false, found = false;
  for (const char* p = s; p != e && !found; ++p) {
    if (*p == '.') {
      fraction = true;
    } else if (*p >= '1' && *p <= '9') {
      found = true;
    } else if (*p == '0' && fraction) {
      --lead;
    }
  }
  if (found && !fraction) {  // digits before the point: count them from the first significant one
    const char* first = std::find_if(s, e, [](char c) { return c >= '1' && c <= '9'; });
    lead = std::find(first, e, '.') - first - 1;
  } else if (found) {
    --lead;
  }
  return lead + exponent;
}

// Forwards the parser's events to the document, refusing nesting past the engine's limit.
// Numbers come as their text and are read here, exactly: the parser's own full-precision
// reading takes a zero with an exponent ("0e-200") for garbage.
template <class Handler>
class Limited : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Limited<Handler>> {
 public:
  explicit Limited(Handler& h) : _h(h) {}
  bool Null() { return _h.Null(); }
  bool Bool(bool b) { return _h.Bool(b); }
  bool Int(int i) { return _h.Int(i); }
  bool Uint(unsigned i) { return _h.Uint(i); }
  bool Int64(std::int64_t i) { return _h.Int64(i); }
  bool Uint64(std::uint64_t i) { return _h.Uint64(i); }
  bool Double(double d) { return _h.Double(d); }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
    const char* end = s + n;
    const bool integral = std::none_of(s, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; });
    if (integral && *s == '-') {
      std::int64_t i = 0;
      const auto r = std::from_chars(s, end, i);
      if (r.ec == std::errc() && r.ptr == end) return i >= INT_MIN ? _h.Int(static_cast<int>(i)) : _h.Int64(i);
    } else if (integral) {
      std::uint64_t u = 0;
      const auto r = std::from_chars(s, end, u);
      if (r.ec == std::errc() && r.ptr == end) return u <= UINT_MAX ? _h.Uint(static_cast<unsigned>(u)) : _h.Uint64(u);
    }
    // Integers past 64 bits read as doubles, as the engine's reader reads them.
    double d = 0.0;
    const auto r = std::from_chars(s, end, d);
    if (r.ec == std::errc::result_out_of_range && Magnitude(s, end) < 0) {
      d = *s == '-' ? -0.0 : 0.0;  // below the smallest double: zero, as the engine's reader reads it
    } else if (r.ec != std::errc() || r.ptr != end) {
      return false;  // beyond the double range: refused, as the engine's reader refuses it
    }
    return _h.Double(d);
  }
  bool String(const char* s, rapidjson::SizeType n, bool copy) { return _h.String(s, n, copy); }
  bool Key(const char* s, rapidjson::SizeType n, bool copy) { return _h.Key(s, n, copy); }
  bool StartObject() { return ++_depth <= engine::JsonLimits::DefaultMaxDepth && _h.StartObject(); }
  bool EndObject(rapidjson::SizeType n) {
    --_depth;
    return _h.EndObject(n);
  }
  bool StartArray() { return ++_depth <= engine::JsonLimits::DefaultMaxDepth && _h.StartArray(); }
  bool EndArray(rapidjson::SizeType n) {
    --_depth;
    return _h.EndArray(n);
  }

 private:
  Handler& _h;
  std::size_t _depth = 0;
};

// Each thread keeps the arena of its largest parse (up to a cap) for the next one: a long
// text's tree is several times its size, and memory freshly taken from the system costs a
// page fault per page every time, more than the parse itself. One document at a time uses
// it; one parsed while another is alive takes its own.
class ArenaCache {
 public:
  static constexpr std::size_t MaxKept = 8u << 20;

  // The kept arena when it is free (null when there is none or it is in use).
  void* Borrow(std::size_t& size) {
    if (_busy || !_arena) return nullptr;
    _busy = true;
    size = _size;
    return _arena.get();
  }
  // After a parse that used `used` bytes: the next parse of that size fits in one block.
  void Return(bool borrowed, std::size_t used) {
    if (borrowed) _busy = false;
    if (_busy || used <= _size || used > MaxKept) return;
    _size = used + used / 4 + 4096;
    _arena = std::make_unique_for_overwrite<char[]>(_size);
  }

 private:
  std::unique_ptr<char[]> _arena;
  std::size_t _size = 0;
  bool _busy = false;
};

thread_local ArenaCache t_arenas;

}  // namespace

struct Document::Impl {
  Impl() : _arena(t_arenas.Borrow(_arenaSize)) {
    if (_arena) {
      _pool.emplace(_arena, _arenaSize);
    } else {
      _pool.emplace();
    }
    doc.emplace(&*_pool);
  }
  ~Impl() {
    const std::size_t used = _pool->Size();
    doc.reset();
    _pool.reset();
    t_arenas.Return(_arena != nullptr, used);
  }
  void Restart(std::size_t stackCapacity) {
    doc.reset();
    doc.emplace(&*_pool, stackCapacity);
  }
  // A copy of the text, ending in NUL, in the document's arena (it lives as long as the
  // tree, whose texts point into it once parsed in place).
  char* Copy(std::string_view text) {
    auto* copy = static_cast<char*>(_pool->Malloc(text.size() + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

 private:
  std::size_t _arenaSize = 0;
  void* _arena;
  std::optional<rapidjson::MemoryPoolAllocator<>> _pool;

 public:
  std::optional<rapidjson::Document> doc;
};

Document::Document() : _impl(std::make_unique<Impl>()) {}
Document::~Document() = default;

bool Document::Parse(std::string_view text, std::size_t maxBytes) {
  if (text.size() > maxBytes) return false;
  // A long array's values wait on the parser's stack until it closes: room for them at
  // once (about one value of 16 bytes per 64 bytes of text) instead of growing by copies.
  if (text.size() > 16 * 1024) _impl->Restart(text.size() / 4);
  _impl->doc->SetNull();  // a refused text leaves no earlier tree behind
  // A text already known to be UTF-8 is not checked again character by character, and is
  // parsed in place in a copy: its texts are not copied once more into the tree. The copy
  // ends at its first NUL byte, as the bounded stream's reading does.
  char* copy = jsonwriter::IsValidUtf8(text) ? _impl->Copy(text) : nullptr;
  bool ok = false;
  auto generate = [&](rapidjson::Document& handler) {
    Limited<rapidjson::Document> limited(handler);
    rapidjson::Reader reader;
    constexpr unsigned Flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    if (copy) {
      rapidjson::InsituStringStream stream(copy);
      ok = !reader.Parse<Flags | rapidjson::kParseInsituFlag>(stream, limited).IsError();
    } else {
      rapidjson::MemoryStream stream(text.data(), text.size());
      ok = !reader.Parse<Flags | rapidjson::kParseValidateEncodingFlag>(stream, limited).IsError();
    }
    return ok;
  };
  _impl->doc->Populate(generate);
  return ok;
}

Node Document::Root() const { return Node(static_cast<const RValue*>(&*_impl->doc)); }

Node::Kind Node::GetKind() const {
  const RValue& v = V(_v);
  switch (v.GetType()) {
    case rapidjson::kNullType: return Kind::Null;
    case rapidjson::kFalseType:
    case rapidjson::kTrueType: return Kind::Boolean;
    case rapidjson::kObjectType: return Kind::Object;
    case rapidjson::kArrayType: return Kind::Array;
    case rapidjson::kStringType: return Kind::String;
    case rapidjson::kNumberType:
      if (v.IsUint64()) return Kind::Unsigned;
      if (v.IsInt64()) return Kind::Integer;
      return Kind::Float;
  }
  return Kind::Null;
}

bool Node::Boolean() const { return V(_v).GetBool(); }
std::uint64_t Node::Unsigned() const { return V(_v).GetUint64(); }
std::int64_t Node::Integer() const { return V(_v).GetInt64(); }
double Node::Number() const {
  const RValue& v = V(_v);
  if (v.IsUint64()) return static_cast<double>(v.GetUint64());
  if (v.IsInt64()) return static_cast<double>(v.GetInt64());
  return v.GetDouble();
}
std::string_view Node::String() const { return {V(_v).GetString(), V(_v).GetStringLength()}; }
std::size_t Node::Size() const {
  const RValue& v = V(_v);
  return v.IsArray() ? v.Size() : v.IsObject() ? v.MemberCount() : 0;
}
Node Node::Element(std::size_t i) const { return Node(&V(_v)[static_cast<rapidjson::SizeType>(i)]); }
std::string_view Node::Key(std::size_t i) const {
  const auto& m = *(V(_v).MemberBegin() + static_cast<std::ptrdiff_t>(i));
  return {m.name.GetString(), m.name.GetStringLength()};
}
Node Node::Value(std::size_t i) const { return Node(&(V(_v).MemberBegin() + static_cast<std::ptrdiff_t>(i))->value); }

std::optional<Node> Node::Find(std::string_view name) const {
  const RValue& v = V(_v);
  // From the end: the first match is the last member of that name.
  for (auto it = v.MemberEnd(); it != v.MemberBegin();) {
    --it;
    if (std::string_view(it->name.GetString(), it->name.GetStringLength()) == name) return Node(&it->value);
  }
  return std::nullopt;
}

engine::Json Node::ToJson() const {
  switch (GetKind()) {
    case Kind::Null: return nullptr;
    case Kind::Boolean: return Boolean();
    case Kind::Unsigned: return Unsigned();
    case Kind::Integer: return Integer();
    case Kind::Float: return V(_v).GetDouble();
    case Kind::String: return std::string(String());
    case Kind::Array: {
      engine::Json a = engine::Json::array();
      for (std::size_t i = 0; i < Size(); ++i) a.push_back(Element(i).ToJson());
      return a;
    }
    case Kind::Object: {
      // Appended, not looked up member by member (which is quadratic in an ordered
      // object); a repeated key keeps its first place and its last value, as the tree's
      // own reading gives.
      engine::Json o = engine::Json::object();
      auto& members = o.get_ref<engine::Json::object_t&>();
      members.reserve(Size());
      std::unordered_map<std::string_view, std::size_t> places;
      for (std::size_t i = 0; i < Size(); ++i) {
        const auto [at, added] = places.try_emplace(Key(i), members.size());
        if (added) {
          members.emplace_back(std::string(Key(i)), Value(i).ToJson());
        } else {
          members.begin()[static_cast<std::ptrdiff_t>(at->second)].second = Value(i).ToJson();
        }
      }
      return o;
    }
  }
  return nullptr;
}

engine::Json Node::KindSample() const {
  switch (GetKind()) {
    case Kind::Null: return nullptr;
    case Kind::Boolean: return false;
    case Kind::Unsigned:
    case Kind::Integer: return 0;
    case Kind::Float: return 0.5;
    case Kind::String: return "";
    case Kind::Array: return engine::Json::array();
    case Kind::Object: return engine::Json::object();
  }
  return nullptr;
}

}  // namespace CoreModules::SaveLoadSystem::jsonnode
