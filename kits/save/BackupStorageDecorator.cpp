/*
 * Wraps a storage so that an accepted write first moves the stored value into numbered backup
 * copies. Write and Delete touch several entries, so they run through Deferred, which holds back
 * the inner storage's flush and commits at the end. Names of copies are refused as keys for
 * changes, while ReadCandidates hands out the copies' contents. Flushing and judging a write
 * beforehand are optional abilities of the inner storage, looked up with dynamic_cast.
 */
#include "kits/save/BackupStorageDecorator.h"

#include <stdexcept>

#include "kits/save/StorageKeys.h"

namespace CoreModules::SaveLoadSystem {

// A keepCount below 2 becomes 1, so zero and negative values still keep one copy.
BackupStorageDecorator::BackupStorageDecorator(std::shared_ptr<iSaveStorage> inner, int keepCount)
    : _inner(std::move(inner)), _keepCount(keepCount < 2 ? 1 : keepCount) {
  if (!_inner) throw std::invalid_argument("inner");
}

bool BackupStorageDecorator::IsCopyName(std::string_view key) {
  // Looks at the last suffix: "slot.bak2" is a copy name, while "slot.bak" and "slot.bak2x" are
  // not.
  const std::size_t at = key.rfind(BakSuffix);
  if (at == std::string_view::npos) return false;
  const std::string_view digits = key.substr(at + BakSuffix.size());
  if (digits.empty()) return false;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool BackupStorageDecorator::Check(const std::string& key) const {
  return StorageKeys::Accept("BackupStorageDecorator", key,
                             IsCopyName(key) ? "names ending in \".bak\" and a number are backup copies" : "");
}

template <class Steps>
bool BackupStorageDecorator::Deferred(Steps&& steps) {
  auto* flushable = dynamic_cast<iFlushable*>(_inner.get());
  const bool previous = flushable ? flushable->DeferFlush() : false;
  if (flushable) flushable->SetDeferFlush(true);
  bool ok = false;
  try {
    ok = steps();
  } catch (...) {
    if (flushable) {
      // Puts the caller's setting back and commits what was written so far before the exception
      // goes on.
      flushable->SetDeferFlush(previous);
      flushable->Flush();
    }
    throw;
  }
  if (flushable) {
    flushable->SetDeferFlush(previous);
    // Committed even when the caller defers: one commit per decorated change.
    ok = flushable->Flush() && ok;
  }
  return ok;
}

bool BackupStorageDecorator::Write(const std::string& key, std::string_view blob) {
  if (!Check(key)) return false;
  // A write the storage below will refuse must not rotate: copy 1 would be lost for nothing.
  if (auto* admission = dynamic_cast<iWriteAdmission*>(_inner.get()); admission && !admission->WouldAccept(key, blob)) {
    return _inner->Write(key, blob);  // refused there, with its own report
  }
  return Deferred([&] {
    const std::optional<std::string> current = _inner->Read(key);
    if (current) {
      // Oldest first: with three copies, 2 goes to 3, 1 to 2, and then the current value to 1.
      // Counting upwards would spread copy 1 over the rest. A failed step returns before the main
      // entry is overwritten.
      for (int k = _keepCount; k >= 2; --k) {
        const std::optional<std::string> older = _inner->Read(Bak(key, k - 1));
        if (older && !_inner->Write(Bak(key, k), *older)) return false;
      }
      if (!_inner->Write(Bak(key, 1), *current)) return false;
    }
    return _inner->Write(key, blob);
  });
}

bool BackupStorageDecorator::Restore(const std::string& key, std::string_view blob) {
  if (!Check(key)) return false;
  // No rotation, so the copies stay as they are when one of them is put back as the main entry.
  return Deferred([&] { return _inner->Write(key, blob); });
}

void BackupStorageDecorator::Delete(const std::string& key) {
  if (!Check(key)) return;
  Deferred([&] {
    _inner->Delete(key);
    for (int i = 1; i <= _keepCount; ++i) _inner->Delete(Bak(key, i));
    return true;
  });
}

std::vector<std::string> BackupStorageDecorator::ListKeys() {
  std::vector<std::string> keys;
  for (std::string& key : _inner->ListKeys()) {
    if (!IsBak(key)) keys.push_back(std::move(key));
  }
  return keys;
}

std::vector<std::string> BackupStorageDecorator::ReadCandidates(const std::string& key) {
  std::vector<std::string> list;
  list.reserve(static_cast<std::size_t>(_keepCount) + 1);
  // Newest first. Missing entries are left out, so a position in the list is not a copy number:
  // without a main entry, copy 1 comes first.
  if (auto main = _inner->Read(key)) list.push_back(std::move(*main));
  for (int i = 1; i <= _keepCount; ++i) {
    if (auto copy = _inner->Read(Bak(key, i))) list.push_back(std::move(*copy));
  }
  return list;
}

bool BackupStorageDecorator::DeferFlush() const {
  auto* flushable = dynamic_cast<iFlushable*>(_inner.get());
  return flushable ? flushable->DeferFlush() : false;
}

void BackupStorageDecorator::SetDeferFlush(bool defer) {
  if (auto* flushable = dynamic_cast<iFlushable*>(_inner.get())) flushable->SetDeferFlush(defer);
}

bool BackupStorageDecorator::Flush() {
  auto* flushable = dynamic_cast<iFlushable*>(_inner.get());
  // A storage that cannot flush has nothing to commit here, so that counts as success.
  return flushable ? flushable->Flush() : true;
}

}  // namespace CoreModules::SaveLoadSystem
