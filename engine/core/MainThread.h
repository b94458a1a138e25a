#pragma once
// The one way work crosses threads: any thread posts, the frame loop drains on the main
// thread once a frame (after the physics steps, before the per-frame calls). Actions
// posted during the drain run in the same drain.

#include <cstddef>
#include <functional>

namespace engine {

class Runtime;

class MainThreadQueue {
 public:
  static void Post(std::function<void()> action);  // thread-safe
  static std::size_t Pending();
  static void Clear();

 private:
  friend class Runtime;
  static void Drain();  // the frame loop, main thread; exceptions are logged
};

}  // namespace engine
