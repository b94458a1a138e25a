/*
 * Saves and restores a dragged panel position as one text record of six fields separated by
 * semicolons: the authored anchor and offset, then the chosen anchor and offset. TryLoad accepts a
 * record only if all fields parse and the authored part still matches the current one. A stale
 * record is deleted, while a malformed one is just ignored until the next Save replaces it.
 */
#include "ui/framework/fps/FpsOverlayPrefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/Format.h"
#include "engine/storage/StoredPreferences.h"

namespace Ultil::Fps {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// std::from_chars rejects a leading plus, so it is stripped first. The whole field must be
// consumed: "3x" fails.
bool ParseInt(std::string_view s, int& out) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
  // from_chars also reads "inf" and "nan", which would break the layout arithmetic.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Empty fields are kept, so "1;;2" gives three parts. The views point into the caller's string,
// which must outlive them.
std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(';', start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

void FpsOverlayPrefs::Save(FpsAnchor authoredAnchor, engine::Vector2 authoredOffset, FpsAnchor anchor, engine::Vector2 offset) {
  const std::string record = engine::Format("{0};{1};{2};{3};{4};{5}", static_cast<int>(authoredAnchor), authoredOffset.x,
                                            authoredOffset.y, static_cast<int>(anchor), offset.x, offset.y);
  engine::StoredPreferences::SetString(Key, record);
  engine::StoredPreferences::Save();
}

bool FpsOverlayPrefs::TryLoad(FpsAnchor authoredAnchor, engine::Vector2 authoredOffset, FpsAnchor& anchor,
                              engine::Vector2& offset) {
  // Set before any check, so each false return leaves the caller with the authored placement.
  anchor = authoredAnchor;
  offset = authoredOffset;
  const std::string record = engine::StoredPreferences::GetString(Key, "");
  if (record.empty()) return false;
  const std::vector<std::string_view> parts = Split(record);
  if (parts.size() != 6) return false;
  int storedAuthored = 0, storedAnchor = 0;
  float ax = 0, ay = 0, ox = 0, oy = 0;
  if (!ParseInt(parts[0], storedAuthored) || !ParseFloat(parts[1], ax) || !ParseFloat(parts[2], ay) ||
      !ParseInt(parts[3], storedAnchor) || !ParseFloat(parts[4], ox) || !ParseFloat(parts[5], oy)) {
    return false;
  }
  // The tolerance absorbs small float differences; an authored x changed from 0.014 to 0.02
  // differs by 0.006 and makes the record stale.
  if (storedAuthored != static_cast<int>(authoredAnchor) || std::fabs(ax - authoredOffset.x) > StaleTolerance ||
      std::fabs(ay - authoredOffset.y) > StaleTolerance) {
    Clear();
    return false;
  }
  // Keeps a stored number inside the nine anchors; 12 becomes 8.
  anchor = static_cast<FpsAnchor>(std::clamp(storedAnchor, 0, 8));
  offset = {ox, oy};
  return true;
}

void FpsOverlayPrefs::Clear() {
  if (!engine::StoredPreferences::HasKey(Key)) return;
  engine::StoredPreferences::DeleteKey(Key);
  engine::StoredPreferences::Save();
}

}  // namespace Ultil::Fps
