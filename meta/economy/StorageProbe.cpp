/*
 * Holds one process-wide callback in a function-local static; Touch runs it when set and otherwise
 * does nothing.
 */
#include "meta/economy/StorageProbe.h"

#include <utility>

namespace Quorvel::Meta {

namespace {
std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void StorageProbe::SetHook(std::function<void()> hook) { Hook() = std::move(hook); }

void StorageProbe::Touch() {
  if (Hook()) Hook()();
}

}  // namespace Quorvel::Meta
