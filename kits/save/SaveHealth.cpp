/*
 * Decodes each key the storage lists and records the resulting status, then condenses such a
 * report into one line of text.
 */
#include "kits/save/SaveHealth.h"

#include <optional>

#include "kits/save/SaveCodec.h"
#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

std::vector<SlotHealth> SaveHealth::Check(iSaveStorage* storage, const SaveCodec* codec) {
  std::vector<SlotHealth> report;
  // A null argument gives an empty report, which Summary words the same as a storage without
  // slots.
  if (!storage || !codec) return report;
  for (const std::string& key : storage->ListKeys()) {
    const std::optional<std::string> blob = storage->Read(key);
    std::optional<SaveContainer> container;
    SaveResult result;
    // A key whose blob cannot be read is decoded as empty text, so it still gets a line in the
    // report.
    codec->TryDecode(blob ? std::string_view(*blob) : std::string_view(), container, result, key);
    report.emplace_back(key, result.Status());
  }
  return report;
}

std::string SaveHealth::Summary(const std::vector<SlotHealth>& report) {
  if (report.empty()) return "no slots";
  std::size_t ok = 0;
  std::string bad;
  for (const SlotHealth& h : report) {
    if (h.Ok()) {
      ++ok;
      continue;
    }
    if (!bad.empty()) bad += ", ";
    bad += h.ToString();
  }
  std::string text = std::to_string(ok) + "/" + std::to_string(report.size()) + " OK";
  if (!bad.empty()) text += " | bad: " + bad;
  return text;
}

}  // namespace CoreModules::SaveLoadSystem
