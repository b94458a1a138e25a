/*
 * Turns JSON paths, values and mismatches into text, and text back into JSON. The report functions
 * build one warning from the path and the problem and only log it, so keeping the old value, as
 * the messages say, is up to the caller.
 */
#include "engine/reflect/Reflect.h"

#include <charconv>

#include "engine/format/Format.h"
#include "engine/log/Log.h"

namespace engine {

// Recurses to the root first, so the text reads from the outside in: name "a", index 2, name "b"
// gives "a[2].b".
std::string JsonPath::ToString() const {
  std::string text = parent ? parent->ToString() : std::string();
  // An index of zero or more wins over the name; a negative one marks a named step.
  if (index >= 0) {
    text += '[';
    text += std::to_string(index);
    text += ']';
  } else {
    // An empty prefix gets no dot, so a root without a name leaves no leading ".".
    if (!text.empty()) text += '.';
    text.append(name);
  }
  return text;
}

namespace reflect_detail {
namespace {

const char* KindOf(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unknown value";
  }
}

}  // namespace

void ReportMismatch(const JsonPath& path, std::string_view expected, const Json& got) {
  std::string message = "[Reflect] " + path.ToString() + ": expected ";
  message.append(expected);
  message += ", got ";
  message += KindOf(got);
  message += "; value kept";
  Log::Warning(message);
}

void ReportOutOfRange(const JsonPath& path, const Json& got) {
  Log::Warning("[Reflect] " + path.ToString() + ": " + Dump(got) + " is out of range; value kept");
}

void ReportNotApplied(const JsonPath& path, std::string_view what) {
  std::string message = "[Reflect] " + path.ToString() + ": ";
  message.append(what);
  message += " not applied";
  Log::Warning(message);
}

Json FloatToJson(float value) {
  // JSON has no NaN or infinity, so these become null.
  if (!std::isfinite(value)) return nullptr;
  // The JSON writer prints doubles; the double nearest the float's shortest text prints
  // as that text (0.2f -> 0.2, not 0.20000000298023224).
  const std::string text = FormatFloatShortest(value);
  double d = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return d;
}

}  // namespace reflect_detail

std::string Dump(const Json& json, bool pretty) {
  // Indent -1 writes a single line. Invalid UTF-8 is replaced instead of making dump throw.
  return json.dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

bool TryParseJson(std::string_view text, Json& out) {
  try {
    // If parse throws, the assignment never runs and out keeps its earlier value.
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::parse_error& e) {
    Log::Warning(std::string("[Reflect] Invalid JSON text: ") + e.what());
    return false;
  }
}

}  // namespace engine
