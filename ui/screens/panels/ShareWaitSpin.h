/*
 * A caller takes a spinner from ShareWaitSpinBag::Next, calls Begin once with the parts, then Tick
 * each frame with the same parts and the running time.
 */
#pragma once
// The three small spinners of the share waiting popup, and the bag that hands them out so the
// same one never shows twice in a row.

#include <array>

#include "engine/core/Handle.h"

namespace engine {
class UiRect;
class UiImage;
}  // namespace engine

namespace Quorvel::UI {

// One set of parts serves all the spinners; each uses its own handle, and Radius matters only to
// OrbitBallSpin.
struct ShareSpinnerParts {
  engine::Handle<engine::UiRect> OrbitDot;
  engine::Handle<engine::UiImage> RadialFill;
  engine::Handle<engine::UiRect> CenterIcon;
  float Radius = 0.0f;
};

class IShareWaitSpin {
 public:
  virtual ~IShareWaitSpin() = default;
  virtual void Begin(const ShareSpinnerParts& parts) = 0;
  // time is the total since the start, not the step since the last frame.
  virtual void Tick(const ShareSpinnerParts& parts, float time) = 0;
};

class OrbitBallSpin final : public IShareWaitSpin {
 public:
  static constexpr float SecondsPerLap = 1.3f;
  static constexpr float WobbleAmount = 0.45f;
  void Begin(const ShareSpinnerParts& parts) override;
  void Tick(const ShareSpinnerParts& parts, float time) override;
};

class CometRingSpin final : public IShareWaitSpin {
 public:
  static constexpr float DegreesPerSecond = 300.0f;
  static constexpr float BreatheSeconds = 1.1f;
  void Begin(const ShareSpinnerParts& parts) override;
  void Tick(const ShareSpinnerParts& parts, float time) override;
};

class TovarPulseSpin final : public IShareWaitSpin {
 public:
  static constexpr float BeatSeconds = 0.5f;
  static constexpr float PunchScale = 0.22f;
  void Begin(const ShareSpinnerParts& parts) override;
  void Tick(const ShareSpinnerParts& parts, float time) override;
};

class ShareWaitSpinBag {
 public:
  ShareWaitSpinBag() = delete;
  // The pointers refer to function-local statics, so callers must not delete them.
  static const std::array<IShareWaitSpin*, 3>& All();
  static IShareWaitSpin* Next();
  static int Last() { return s_last; }

 private:
  // Index of the last pick, shared by all callers; -1 until the first, so that pick is never
  // shifted.
  static int s_last;
};

}  // namespace Quorvel::UI
