/*
 * Measures each blob before passing it on. Write reports an oversized blob through the event and
 * the log, then refuses or forwards it depending on the mode; WouldAccept answers the same
 * question silently and also asks the storage below.
 */
#include "kits/save/QuotaStorageDecorator.h"

#include <limits>
#include <stdexcept>

#include "kits/save/DebugLogger.h"

namespace CoreModules::SaveLoadSystem {

namespace {
std::int32_t Bytes(std::string_view blob) {
  // Larger sizes are held at the int32 maximum: a plain cast would turn 3 GiB into a negative
  // number, which would pass the limit.
  return blob.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
             ? std::numeric_limits<std::int32_t>::max()
             : static_cast<std::int32_t>(blob.size());
}
}  // namespace

QuotaStorageDecorator::QuotaStorageDecorator(std::shared_ptr<iSaveStorage> inner, std::int32_t maxBytesPerSlot,
                                             bool rejectOnExceed)
    : _inner(std::move(inner)), _maxBytesPerSlot(maxBytesPerSlot), _rejectOnExceed(rejectOnExceed) {
  if (!_inner) throw std::invalid_argument("inner");
}

bool QuotaStorageDecorator::WouldAccept(const std::string& key, std::string_view blob) {
  // In report-only mode size is no obstacle, so only the inner storage can refuse.
  if (_rejectOnExceed && Bytes(blob) > _maxBytesPerSlot) return false;
  auto* admission = dynamic_cast<iWriteAdmission*>(_inner.get());
  return !admission || admission->WouldAccept(key, blob);
}

bool QuotaStorageDecorator::Write(const std::string& key, std::string_view blob) {
  const std::int32_t bytes = Bytes(blob);  // std::string holds UTF-8: its size is the byte count
  // With the default limit, 900000 bytes pass and 900001 are reported.
  if (bytes > _maxBytesPerSlot) {
    _exceeded.Invoke(key, bytes, _maxBytesPerSlot);
    DebugLogger::Error("Quota vượt ở '" + key + "': " + std::to_string(bytes) + "B > " +
                       std::to_string(_maxBytesPerSlot) + "B." + (_rejectOnExceed ? " BỎ ghi." : " Vẫn ghi (rủi ro)."));
    if (_rejectOnExceed) return false;
  }
  return _inner->Write(key, blob);
}

}  // namespace CoreModules::SaveLoadSystem
