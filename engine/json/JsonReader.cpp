#include "engine/json/JsonReader.h"

#include <exception>
#include <string>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Builds the tree from parser events with an explicit stack of open containers, so no
// call depth grows with the nesting; refuses to open a container past the limit. An
// ordered object finds a key by walking its members, so a large one gets an index of its
// own while it is built: reading stays linear in the member count.
template <class J>
class LimitedTreeBuilder {
 public:
  using string_t = typename J::string_t;
  using binary_t = typename J::binary_t;

  LimitedTreeBuilder(J& root, std::size_t maxDepth) : _root(root), _maxDepth(maxDepth) {}

  bool null() { return Put(J(nullptr)); }
  bool boolean(bool v) { return Put(J(v)); }
  bool number_integer(typename J::number_integer_t v) { return Put(J(v)); }
  bool number_unsigned(typename J::number_unsigned_t v) { return Put(J(v)); }
  bool number_float(typename J::number_float_t v, const string_t&) { return Put(J(v)); }
  bool string(string_t& v) { return Put(J(std::move(v))); }
  bool binary(binary_t& v) { return Put(J::binary(std::move(v))); }

  bool start_object(std::size_t) { return Open(J::value_t::object); }
  bool key(string_t& name) {
    if constexpr (kOrdered) {
      _pending = &Member(name);
    } else {
      _pending = &(*_open.back())[name];
    }
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(J::value_t::array); }
  bool end_array() { return Close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, ..." without the prefix.
    std::string text = e.what();
    const auto close = text.find("] ");
    _error = close == std::string::npos ? text : text.substr(close + 2);
    return false;
  }

  bool TooDeep() const { return _tooDeep; }
  const std::string& Error() const { return _error; }

 private:
  J* Place(J&& value) {
    if (_open.empty()) {
      _root = std::move(value);
      return &_root;
    }
    J& parent = *_open.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    *_pending = std::move(value);
    return _pending;
  }
  bool Put(J&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(typename J::value_t type) {
    if (_open.size() >= _maxDepth) {
      _tooDeep = true;
      return false;
    }
    _open.push_back(Place(J(type)));
    if constexpr (kOrdered) _frames.emplace_back();
    return true;
  }

  static constexpr bool kOrdered = std::is_same_v<J, nlohmann::ordered_json>;
  // Members of a small object are found by walking them; past this count, by the index.
  static constexpr std::size_t kIndexFrom = 16;

  // An open ordered object with many members: they wait here (keys that move, unlike the
  // tree's, so growing copies nothing) with an open-addressing index of their places, and
  // move into the object once it closes.
  struct Frame {
    bool staging = false;
    std::vector<std::pair<string_t, J>> staged;
    std::vector<std::size_t> slots;  // 0: empty; else the place in `staged` plus one
  };

  static std::size_t Hash(const string_t& key) { return std::hash<std::string_view>{}(key); }

  static void Reindex(Frame& f, std::size_t slotCount) {
    f.slots.assign(slotCount, 0);
    for (std::size_t i = 0; i < f.staged.size(); ++i) {
      std::size_t at = Hash(f.staged[i].first) & (slotCount - 1);
      while (f.slots[at] != 0) at = (at + 1) & (slotCount - 1);
      f.slots[at] = i + 1;
    }
  }

  // The value of `name` in the innermost open object: a repeated key keeps its first
  // place and takes the last value, as the library's own reading does.
  J& Member(string_t& name) {
    Frame& f = _frames.back();
    if (!f.staging) {
      auto& members = _open.back()->template get_ref<typename J::object_t&>();
      if (members.size() < kIndexFrom) return (*_open.back())[name];
      f.staging = true;
      f.staged.reserve(4 * kIndexFrom);
      for (auto& m : members) f.staged.emplace_back(m.first, std::move(m.second));
      members.clear();
      Reindex(f, 8 * kIndexFrom);
    }
    std::size_t mask = f.slots.size() - 1;
    std::size_t at = Hash(name) & mask;
    for (; f.slots[at] != 0; at = (at + 1) & mask) {
      auto& member = f.staged[f.slots[at] - 1];
      if (member.first == name) return member.second;
    }
    f.staged.emplace_back(std::move(name), J());
    if (f.staged.size() * 2 > f.slots.size()) {
      Reindex(f, f.slots.size() * 2);
    } else {
      f.slots[at] = f.staged.size();
    }
    return f.staged.back().second;
  }

  bool Close() {
    J* closing = _open.back();
    _open.pop_back();
    if constexpr (kOrdered) {
      Frame& f = _frames.back();
      if (f.staging) {
        auto& members = closing->template get_ref<typename J::object_t&>();
        members.reserve(f.staged.size());
        for (auto& [key, value] : f.staged) members.emplace_back(std::move(key), std::move(value));
      }
      _frames.pop_back();
    }
    if constexpr (!kOrdered) (void)closing;
    return true;
  }

  J& _root;
  std::size_t _maxDepth;
  std::vector<J*> _open;
  std::vector<Frame> _frames;  // beside _open, for ordered trees
  J* _pending = nullptr;
  bool _tooDeep = false;
  std::string _error;
};

template <class J>
bool Parse(std::string_view text, J& out, std::string& error, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    error = "JSON text of " + std::to_string(text.size()) + " bytes is over the limit of " +
            std::to_string(limits.maxBytes) + " bytes";
    return false;
  }
  try {
    J value;
    LimitedTreeBuilder<J> builder(value, limits.maxDepth);
    if (J::sax_parse(text.begin(), text.end(), &builder)) {
      out = std::move(value);
      return true;
    }
    if (builder.TooDeep()) {
      error = "JSON nests deeper than " + std::to_string(limits.maxDepth) + " levels";
    } else {
      error = builder.Error().empty() ? std::string("JSON text could not be read") : builder.Error();
    }
  } catch (const std::exception& e) {
    error = std::string("JSON text could not be read: ") + e.what();
  }
  return false;
}

}  // namespace

bool JsonReader::TryParse(std::string_view text, nlohmann::json& out, std::string& error,
                          const JsonLimits& limits) {
  return Parse(text, out, error, limits);
}

bool JsonReader::TryParse(std::string_view text, nlohmann::ordered_json& out, std::string& error,
                          const JsonLimits& limits) {
  return Parse(text, out, error, limits);
}

}  // namespace engine
