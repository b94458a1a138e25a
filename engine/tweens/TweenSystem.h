#pragma once
// The current runtime's tweens: created on first use, advanced in FramePhase::Tweens
// (scaled tweens by the frame's scaled delta, unscaled ones by the real delta, each times
// its own time scale). Bindings are checked before each update and again after the
// frame's deferred destroys, so a tween bound to a destroyed object dies in that frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

namespace detail {
class TweenCore;
}

class TweenSystem final : public RuntimeExtension {
 public:
  explicit TweenSystem(Runtime& runtime);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  static TweenSystem& Current() { return Runtime::Current().Extension<TweenSystem>(); }
  static TweenSystem* CurrentOrNull();

  void Add(std::shared_ptr<detail::TweenCore> tween);
  int Kill(const void* target, bool complete);
  int KillAll(bool complete);
  // Top-level tweens not yet killed (sequence children count with their sequence).
  int ActiveCount() const;
  // Seeds for shakes: a fixed sequence per runtime, so runs repeat exactly.
  std::uint32_t NextSeed();

  // One update of every top-level tween; the Tweens hook calls it.
  void Update(double scaledDelta, double unscaledDelta);

 private:
  void SweepBindings();
  void Compact();

  Runtime& runtime_;
  int updateHook_ = 0;
  int sweepHook_ = 0;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  bool updating_ = false;
  std::uint32_t seed_ = 0x2545F491u;
};

}  // namespace engine
