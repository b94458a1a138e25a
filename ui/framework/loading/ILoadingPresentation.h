#pragma once
// What a loading motion may offer the loading overlay: a longer minimum show time, a delay
// before the cover fades, and the displayed progress fed to it each time it changes.

class ILoadingPresentation {
 public:
  virtual ~ILoadingPresentation() = default;
  virtual float MinShowDuration() const = 0;
  virtual float HideFadeDelay() const = 0;
  virtual void OnLoadingProgress(float progress01) = 0;
};
