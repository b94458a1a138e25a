#pragma once
// A short attention animation an attention pulse can fire.

class IAttentionCue {
 public:
  virtual ~IAttentionCue() = default;
  virtual void PlayCue() = 0;
};
