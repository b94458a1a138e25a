#pragma once
// The quality tier's limits on slow motion and hit-stop, read by the feel layer at every
// request. Without a registered budget the unbounded ones apply.

namespace Quorvel::Performance {

class ISlowMotionBudget {
 public:
  virtual ~ISlowMotionBudget() = default;
  virtual bool Enabled() const = 0;
  virtual float ClampScale(float requested) const = 0;
  virtual float ClampDuration(float requested) const = 0;
  // Read once, when the feel layer starts.
  virtual bool AllowInterpolation() const = 0;
};

class IHitStopBudget {
 public:
  virtual ~IHitStopBudget() = default;
  virtual bool Enabled() const = 0;
  virtual float ScaleDuration(float requested) const = 0;
};

class UnboundedSlowMotion final : public ISlowMotionBudget {
 public:
  static UnboundedSlowMotion& Instance() {
    static UnboundedSlowMotion instance;
    return instance;
  }
  bool Enabled() const override { return true; }
  float ClampScale(float requested) const override { return requested; }
  float ClampDuration(float requested) const override { return requested; }
  bool AllowInterpolation() const override { return true; }
};

class UnboundedHitStop final : public IHitStopBudget {
 public:
  static UnboundedHitStop& Instance() {
    static UnboundedHitStop instance;
    return instance;
  }
  bool Enabled() const override { return true; }
  float ScaleDuration(float requested) const override { return requested; }
};

}  // namespace Quorvel::Performance
