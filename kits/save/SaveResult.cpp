/*
 * Turns statuses and results into text for logs and messages.
 */
#include "kits/save/SaveResult.h"

namespace CoreModules::SaveLoadSystem {

std::string ToString(SaveStatus status) {
  switch (status) {
    case SaveStatus::Ok: return "Ok";
    case SaveStatus::NotFound: return "NotFound";
    case SaveStatus::Tampered: return "Tampered";
    case SaveStatus::DecryptError: return "DecryptError";
    case SaveStatus::SerializeError: return "SerializeError";
    case SaveStatus::MigrationError: return "MigrationError";
    case SaveStatus::IOError: return "IOError";
    case SaveStatus::Rollback: return "Rollback";
    case SaveStatus::Unknown: return "Unknown";
  }
  // Reached by a number that names no member, such as 42 cast to SaveStatus, which gives "42".
  return std::to_string(static_cast<std::int32_t>(status));
}

std::string SaveResult::ToString() const {
  // The qualified name is needed because the member ToString hides the free function. With an
  // empty message the text ends in a space.
  return "[SaveLoad] " + SaveLoadSystem::ToString(status_) + " [" + slot_ + "] " + message_;
}

}  // namespace CoreModules::SaveLoadSystem
