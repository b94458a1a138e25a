#pragma once
// The outcome of a save-kit operation: a status, the slot it concerns and, for failures,
// a message. Failures of stored data are reported this way, never thrown.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace CoreModules::SaveLoadSystem {

enum class SaveStatus : std::int32_t {
  Ok = 0,
  NotFound = 1,
  Tampered = 2,
  DecryptError = 3,
  SerializeError = 4,
  MigrationError = 5,
  IOError = 6,
  Rollback = 7,
  Unknown = 99,
};

// The member's name ("NotFound"); the number for a value that names no member.
std::string ToString(SaveStatus status);

class SaveResult {
 public:
  SaveResult() = default;
  SaveResult(SaveStatus status, std::string slot, std::string message)
      : status_(status), slot_(std::move(slot)), message_(std::move(message)) {}

  static SaveResult Success(std::string_view slot) { return {SaveStatus::Ok, std::string(slot), {}}; }
  static SaveResult NotFound(std::string_view slot) {
    return {SaveStatus::NotFound, std::string(slot), "No save data."};
  }
  static SaveResult Fail(SaveStatus status, std::string_view slot, std::string message) {
    return {status, std::string(slot), std::move(message)};
  }

  SaveStatus Status() const { return status_; }
  const std::string& Slot() const { return slot_; }
  // Empty on success.
  const std::string& Message() const { return message_; }
  bool Ok() const { return status_ == SaveStatus::Ok; }
  // A missing slot is not an error.
  bool IsError() const { return status_ != SaveStatus::Ok && status_ != SaveStatus::NotFound; }

  // "[SaveLoad] NotFound [slot] No save data."
  std::string ToString() const;

  bool operator==(const SaveResult&) const = default;

 private:
  SaveStatus status_ = SaveStatus::Ok;
  std::string slot_;
  std::string message_;
};

}  // namespace CoreModules::SaveLoadSystem
