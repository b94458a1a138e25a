#pragma once
// A reference to an object seen through one of its interfaces that reads as missing once
// the object is gone. Scene components (and anything deriving engine::LivenessSource)
// are tracked; such references may be kept across frames.

#include "engine/delegates/Delegate.h"

namespace Quorvel::Contacts {

template <class I>
class LiveRef {
 public:
  LiveRef() = default;
  LiveRef(I* target) { Reset(target); }  // NOLINT: converts like the pointer it holds

  void Reset(I* target = nullptr) {
    // The same live tracked target again (a table telling its riders every step) keeps its
    // token: taking it anew would answer the same.
    if (target && target == ptr_ && tracked_ && !token_.expired()) return;
    ptr_ = target;
    token_.reset();
    tracked_ = false;
    if (!target) return;
    if (const auto* source = dynamic_cast<const engine::LivenessSource*>(target)) {
      token_ = source->Liveness();
      tracked_ = true;
    }
  }
  I* Get() const { return (ptr_ && (!tracked_ || !token_.expired())) ? ptr_ : nullptr; }
  I* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Is(const I* other) const { return Get() != nullptr && ptr_ == other; }

 private:
  I* ptr_ = nullptr;
  engine::LivenessToken token_;
  bool tracked_ = false;
};

}  // namespace Quorvel::Contacts
