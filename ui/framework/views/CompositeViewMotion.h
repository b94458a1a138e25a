#pragma once
// Several motions played as one. A child counts when it is set, is not the composite itself
// and is enabled. As a loading presentation it passes its loading children's timings on.

#include <vector>

#include "engine/core/Handle.h"
#include "ui/framework/loading/ILoadingPresentation.h"
#include "ui/framework/views/ViewMotion.h"

class CompositeViewMotion : public ViewMotion, public ILoadingPresentation {
 public:
  std::vector<engine::Handle<ViewMotion>> motions;

  void PlayShow() override;
  void PlayHide() override;
  void CancelAndRest() override;
  float HideDuration() const override;
  void FinishShow() override;
  void PrepareShow() override;

  float MinShowDuration() const override;
  float HideFadeDelay() const override;
  void OnLoadingProgress(float progress01) override;

 private:
  template <class F>
  void Each(F&& f) const;
};
