#include "engine/json/JsonReader.h"

#include <exception>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Builds the tree from parser events with an explicit stack of open containers, so no
// call depth grows with the nesting; refuses to open a container past the limit.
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
    _pending = &(*_open.back())[name];
    return true;
  }
  bool end_object() {
    _open.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return Open(J::value_t::array); }
  bool end_array() {
    _open.pop_back();
    return true;
  }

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
    return true;
  }

  J& _root;
  std::size_t _maxDepth;
  std::vector<J*> _open;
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
