/*
 * Does the text conversion behind the ValueBox templates, which pick a function here by the
 * value's type. The Text overloads write; the Parse functions either return a value or throw, and
 * the templates turn the exception into a logged default or a false result. Some parsers hand
 * their work to DefaultSaveTypes.
 */
#include "kits/save/ValueBox.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/format/Format.h"
#include "kits/save/DebugLogger.h"
#include "kits/save/DefaultSaveTypes.h"

namespace CoreModules::SaveLoadSystem::valuebox_detail {

namespace {
const char* const kBadFormat = "malformed number";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Folds only the ASCII letters, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = static_cast<char>(a[i] >= 'A' && a[i] <= 'Z' ? a[i] + 32 : a[i]);
    const char y = static_cast<char>(b[i] >= 'A' && b[i] <= 'Z' ? b[i] + 32 : b[i]);
    if (x != y) return false;
  }
  return true;
}
}  // namespace

std::string Text(bool v) { return v ? "True" : "False"; }
std::string Text(char v) { return std::string(1, v); }
std::string Text(std::int64_t v) { return std::to_string(v); }
std::string Text(std::uint64_t v) { return std::to_string(v); }
std::string Text(float v) { return engine::ToString(v); }
std::string Text(double v) { return engine::ToString(v); }
std::string Text(const Decimal& v) { return v.ToString(); }

// Blanks around the word are dropped, but text of blanks alone matches neither word and throws.
bool ParseBool(std::string_view s) {
  s = Trim(s);
  if (EqualsIgnoreCase(s, "True")) return true;
  if (EqualsIgnoreCase(s, "False")) return false;
  throw std::invalid_argument("not a boolean: '" + std::string(s) + "'");
}

char ParseChar(std::string_view s) {
  // No trimming here, unlike the other parsers in this file that read text themselves: a single
  // blank is a valid character.
  if (s.size() != 1) throw std::invalid_argument("not a single character");
  return s[0];
}

std::int64_t ParseSigned(std::string_view s, std::int64_t min, std::int64_t max, const char* typeName) {
  return DefaultSaveTypes::ParseInteger(s, min, max, typeName);
}

std::uint64_t ParseUnsigned(std::string_view s, std::uint64_t max, const char* typeName) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  bool negativeZero = false;
  if (!s.empty() && s.front() == '-') {
    // "-0" is zero; any other negative number is out of range.
    negativeZero = true;
    s.remove_prefix(1);
  }
  std::uint64_t v = 0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, v);
  // When the digits overflow, from_chars still moves ptr past all of them, so this test can tell
  // trailing text (malformed) from a number that is merely too large. The range error therefore
  // has to pass through to the next check.
  if (s.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
    throw std::invalid_argument(kBadFormat);
  }
  // v is the value without its sign. With max 255, "256" fails on v > max, "-5" fails because a
  // minus is allowed only before zero, and "-0" gives 0.
  if (ec == std::errc::result_out_of_range || v > max || (negativeZero && v != 0)) {
    throw std::overflow_error(std::string("number out of range for ") + typeName);
  }
  return v;
}

float ParseFloat(std::string_view s) { return DefaultSaveTypes::PF(s); }

double ParseDouble(std::string_view s) {
  s = Trim(s);
  if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (s == "Infinity") return std::numeric_limits<double>::infinity();
  if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
  // from_chars accepts a leading minus but not a plus, so the plus is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0.0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range && ptr == end) {
    // from_chars leaves v unchanged when the result does not fit, so the value is chosen from the
    // text: a negative exponent gives a zero, otherwise an infinity, each with the text's sign.
    // "1e-400" becomes 0.0 and "-1e400" becomes negative infinity.
    const bool negative = s.front() == '-';
    if (s.find("e-") != std::string_view::npos || s.find("E-") != std::string_view::npos) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  if (s.empty() || ec != std::errc() || ptr != end) throw std::invalid_argument(kBadFormat);
  return v;
}

// Keeps the logger out of ValueBox.h, whose Deserialize template calls this before it returns the
// default.
void ReportParseFailure(const std::exception& e) {
  DebugLogger::Error(std::string("ValueBox parse failed: ") + e.what());
}

}  // namespace CoreModules::SaveLoadSystem::valuebox_detail
