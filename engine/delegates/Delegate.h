#pragma once
// Delegates with handler identity: two delegates built from the same target object and
// member function compare equal, so an event or a bus can remove "the same handler".
// A delegate can carry a liveness token; once its target is gone it reads as dead and
// callers skip it instead of calling into freed memory.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace engine {

// Anything a delegate may bind to can expose a liveness token. Plain objects inherit
// LivenessSource; scene components expose the same token from their own life cycle.
using LivenessToken = std::weak_ptr<const void>;

class LivenessSource {
 public:
  LivenessSource() : alive_(std::make_shared<char>(0)) {}
  LivenessSource(const LivenessSource&) : alive_(std::make_shared<char>(0)) {}
  LivenessSource& operator=(const LivenessSource&) { return *this; }
  virtual ~LivenessSource() = default;

  LivenessToken Liveness() const { return alive_; }

 protected:
  // Marks the target gone before its storage is released (used by the scene).
  void EndLiveness() { alive_.reset(); }

 private:
  std::shared_ptr<const void> alive_;
};

namespace detail {

template <class T>
concept HasLiveness = requires(const T& t) {
  { t.Liveness() } -> std::convertible_to<LivenessToken>;
};

struct DelegateIdentity {
  const void* target = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method{};
  const std::type_info* type = nullptr;
  std::uint64_t unique = 0;  // lambdas: equal only to copies of themselves

  bool operator==(const DelegateIdentity& o) const {
    if (unique != 0 || o.unique != 0) return unique == o.unique;
    return target == o.target && method == o.method &&
           (type == o.type || (type && o.type && *type == *o.type));
  }
};

std::uint64_t NextDelegateId();

template <class M>
std::array<unsigned char, 2 * sizeof(void*)> MethodBytes(M m) {
  static_assert(sizeof(M) <= 2 * sizeof(void*), "member pointer too large");
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};
  std::memcpy(bytes.data(), &m, sizeof(M));
  return bytes;
}

}  // namespace detail

template <class Signature>
class Func;

template <class R, class... Args>
class Func<R(Args...)> {
 public:
  Func() = default;
  Func(std::nullptr_t) {}

  // A callable (lambda, function object): identity is this construction and its copies.
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Func> && std::is_invocable_r_v<R, F&, Args...> &&
             !std::is_pointer_v<std::decay_t<F>>)
  Func(F&& f) : fn_(std::forward<F>(f)) {
    id_.unique = detail::NextDelegateId();
  }

  // A free function: identity is the function.
  Func(R (*f)(Args...)) : fn_(f) {
    if (f) {
      id_.target = reinterpret_cast<const void*>(f);
      id_.type = &typeid(f);
    } else {
      fn_ = nullptr;
    }
  }

  // A member function of a target: identity is (target, method).
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  Func(T* target, M method) {
    if (!target) throw std::invalid_argument("target");
    fn_ = [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
    id_.target = static_cast<const void*>(target);
    id_.method = detail::MethodBytes(method);
    id_.type = &typeid(M);
    if constexpr (detail::HasLiveness<T>) {
      liveness_ = target->Liveness();
      tracked_ = true;
    }
  }

  // A callable whose life is tied to an explicit token.
  template <class F>
  static Func WithLiveness(LivenessToken token, F&& f) {
    Func d(std::forward<F>(f));
    d.liveness_ = std::move(token);
    d.tracked_ = true;
    return d;
  }

  R operator()(Args... args) const {
    if (!fn_) throw std::logic_error("empty delegate called");
    return fn_(std::forward<Args>(args)...);
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  // False once a tracked target is gone; untracked delegates are always alive.
  bool IsAlive() const { return fn_ && (!tracked_ || !liveness_.expired()); }
  const void* Target() const { return id_.target; }

  bool operator==(const Func& o) const {
    if (!fn_ || !o.fn_) return !fn_ && !o.fn_;
    return id_ == o.id_;
  }

 private:
  std::function<R(Args...)> fn_;
  detail::DelegateIdentity id_;
  LivenessToken liveness_;
  bool tracked_ = false;
};

template <class... Args>
using Action = Func<void(Args...)>;

}  // namespace engine
