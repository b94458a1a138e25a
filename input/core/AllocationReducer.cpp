/*
 * Holds the process-wide state behind the allocation services: the caches, the interned texts,
 * their locks and the logging switch. The tables and locks are function-local statics, created on
 * first use, and the locked tables are reached under their own mutex.
 */
#include "input/core/AllocationReducer.h"

#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem {

namespace {
std::set<std::string, std::less<>>& InternTable() {
  static std::set<std::string, std::less<>> table;
  return table;
}
std::mutex& InternLock() {
  static std::mutex lock;
  return lock;
}
bool g_loggingEnabled = true;
}  // namespace

std::string& AllocationReducer::GetStringBuilder() {
  thread_local std::string builder = [] {
    std::string s;
    s.reserve(256);
    return s;
  }();
  // Clearing on each call wipes what an earlier caller on this thread wrote, so a result must be
  // copied before the next call.
  builder.clear();
  return builder;
}

std::mutex& AllocationReducer::ArrayLock() {
  static std::mutex lock;
  return lock;
}

std::map<std::type_index, std::shared_ptr<void>>& AllocationReducer::ArrayCache() {
  static std::map<std::type_index, std::shared_ptr<void>> cache;
  return cache;
}

std::map<const void*, std::any>& AllocationReducer::DelegateCache() {
  static std::map<const void*, std::any> cache;
  return cache;
}

void AllocationReducer::ClearArrayCache() {
  std::lock_guard lock(ArrayLock());
  ArrayCache().clear();
}

int AllocationReducer::NextPowerOfTwo(int n) {
  // Subtracting one first keeps exact powers unchanged: 16 becomes 15 and returns to 16. For 10, 9
  // (binary 1001) fills up to 15 and gives 16. 0 wraps to all ones and ends at 0.
  unsigned v = static_cast<unsigned>(n) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1u);
}

std::string_view AllocationReducer::Intern(std::string_view str) {
  if (str.empty()) return str;
  std::lock_guard lock(InternLock());
  auto& table = InternTable();
  auto it = table.find(str);
  if (it == table.end()) it = table.emplace(str).first;
  // Set nodes do not move when the table grows, so earlier views stay valid until the table is
  // cleared.
  return *it;
}

void AllocationReducer::ClearInternedStrings() {
  std::lock_guard lock(InternLock());
  InternTable().clear();
}

void AllocationReducer::ClearDelegateCache() { DelegateCache().clear(); }

void AllocationReducer::ClearAllCaches() {
  ClearArrayCache();
  ClearInternedStrings();
  ClearDelegateCache();
}

void OptimizedLogger::SetLoggingEnabled(bool enabled) { g_loggingEnabled = enabled; }
bool OptimizedLogger::IsLoggingEnabled() { return g_loggingEnabled; }
void OptimizedLogger::LogError(std::string_view message) { InputManagerSystemLog::Error(message); }

}  // namespace CoreModules::InputManagerSystem
