#pragma once
// A component field that a cache of watched trees depends on (see Transform::Watch): a write
// of a different value moves Transform::WatchedEpoch. It reads and assigns as the plain value.

#include "engine/core/Transform.h"

namespace engine {

template <class T>
class WatchedField {
 public:
  WatchedField() = default;
  WatchedField(T value) : value_(value) {}  // NOLINT(google-explicit-constructor): a plain value
  WatchedField(const WatchedField&) = default;
  WatchedField& operator=(const WatchedField& other) { return *this = other.value_; }
  WatchedField& operator=(T value) {
    if (!(value_ == value)) {
      value_ = value;
      Transform::NoteWatchedChange();
    }
    return *this;
  }
  operator T() const { return value_; }  // NOLINT(google-explicit-constructor)

 private:
  T value_{};
};

}  // namespace engine
