#pragma once
// What every stand-in of an outside SDK shares: a record of the calls made on it, callback
// lists that any thread may raise, and answers released after a delay on the engine's
// unscaled clock (the game's automatic mode; tests release answers themselves).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Olvane::Sdk::Standins {

// Every call, as "Name arg1 arg2", in call order. Thread-safe.
class CallLog {
 public:
  void Record(std::string call);
  std::vector<std::string> Calls() const;
  // Calls equal to the text or starting with it followed by a space.
  std::size_t Count(std::string_view call) const;
  bool Contains(std::string_view call) const { return Count(call) > 0; }
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

// A list of callbacks: added and removed from any thread, raised on the raising thread over
// a snapshot, so a callback may add or remove others.
template <class... Args>
class Callbacks {
 public:
  using Fn = std::function<void(Args...)>;
  int Add(Fn fn) {
    std::lock_guard lock(mutex_);
    list_.emplace_back(++nextId_, std::move(fn));
    return nextId_;
  }
  void Remove(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(list_, [id](const auto& e) { return e.first == id; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    list_.clear();
  }
  std::size_t Size() const {
    std::lock_guard lock(mutex_);
    return list_.size();
  }
  template <class... A>
  void Raise(A&&... args) const {
    std::vector<std::pair<int, Fn>> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = list_;
    }
    for (auto& [id, fn] : snapshot) fn(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<int, Fn>> list_;
  int nextId_ = 0;
};

// Answers due after a delay of unscaled seconds, run on the main thread by each runtime's
// frame (the automatic mode of the game build). Process-wide; Clear() drops them all.
class StandinScheduler {
 public:
  static void After(double seconds, std::function<void()> answer);
  static std::size_t Pending();
  static void Clear();
  // Runs what is due at the given unscaled time; the frame hook calls it.
  static void RunDue(double now);
};

// Forgets every stand-in's state, records, callbacks and pending answers (a new runtime).
void ResetAll();

}  // namespace Olvane::Sdk::Standins
