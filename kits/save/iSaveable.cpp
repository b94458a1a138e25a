/*
 * Holds saveables as raw pointers, each beside the key it gave at registration. An entry with a
 * liveness token stops counting once that token expires; the others count until they are
 * unregistered or replaced.
 */
#include "kits/save/iSaveable.h"

#include <algorithm>

#include "kits/save/DebugLogger.h"

namespace CoreModules::SaveLoadSystem {

void SaveableRegistry::Register(iSaveable* saveable) {
  if (!saveable) return;
  std::string key = saveable->SaveKey();
  if (key.empty()) {
    DebugLogger::Error("iSaveable có SaveKey rỗng — bỏ qua đăng ký.");
    return;
  }
  // Stays untracked unless the cast below succeeds, so an object without a liveness source must
  // unregister before it dies.
  Entry entry{key, saveable, {}, false};
  if (auto* source = dynamic_cast<const engine::LivenessSource*>(saveable)) {
    entry.liveness = source->Liveness();
    entry.tracked = true;
  }
  // Dead entries go first, so a key whose owner died is appended at the end.
  std::erase_if(_items, [](const Entry& e) { return !Alive(e); });
  for (Entry& e : _items) {
    if (e.key == key) {
      // A live key keeps its place in the order.
      e = std::move(entry);
      return;
    }
  }
  _items.push_back(std::move(entry));
}

void SaveableRegistry::Unregister(iSaveable* saveable) {
  if (!saveable) return;
  // By identity alone: the saveable may be on its way out and its key unreadable.
  std::erase_if(_items, [&](const Entry& e) { return e.saveable == saveable; });
}

bool SaveableRegistry::Contains(const iSaveable* saveable) const {
  return std::any_of(_items.begin(), _items.end(),
                     [&](const Entry& e) { return e.saveable == saveable && Alive(e); });
}

std::vector<iSaveable*> SaveableRegistry::Items() const {
  std::vector<iSaveable*> items;
  for (const Entry& e : _items) {
    if (Alive(e)) items.push_back(e.saveable);
  }
  return items;
}

}  // namespace CoreModules::SaveLoadSystem
