/*
 * Lists, names and parses the audio event ids, all from the enum's own name table, so the three
 * agree on which ids exist.
 */
#include "kits/audio/AudioEventId.h"

#include <algorithm>
#include <vector>

namespace AudioKit {

std::span<const AudioEventId> AllAudioEventIds() {
  // Built on the first call and never changed afterwards, so the returned span stays valid between
  // calls.
  static const std::vector<AudioEventId> all = [] {
    std::vector<AudioEventId> ids;
    for (const auto& e : QvEnumNames(AudioEventId{}).Entries()) ids.push_back(static_cast<AudioEventId>(e.value));
    std::sort(ids.begin(), ids.end());
    return ids;
  }();
  return all;
}

std::string_view ToString(AudioEventId id) {
  const auto name = engine::EnumName(id);
  // A value without a name gives an empty view.
  return name ? *name : std::string_view();
}

bool TryParseAudioEventId(std::string_view name, AudioEventId& out) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (const auto& e : QvEnumNames(AudioEventId{}).Entries()) {
    // The lengths must match first, because std::equal reads as many characters from the entry as
    // the input has. Only ASCII letters are folded, so "NONE" matches an entry spelled "None";
    // with no match, out keeps its value.
    if (e.name.size() == name.size() &&
        std::equal(name.begin(), name.end(), e.name.begin(), [&](char a, char b) { return lower(a) == lower(b); })) {
      out = static_cast<AudioEventId>(e.value);
      return true;
    }
  }
  return false;
}

}  // namespace AudioKit
