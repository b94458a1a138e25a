/*
 * Presents several motions as one by forwarding calls through Each, which visits the live, enabled
 * ones in list order. Durations and delays combine by taking the longest, so the result covers the
 * slowest motion.
 */
#include "ui/framework/views/CompositeViewMotion.h"

#include <algorithm>

template <class F>
void CompositeViewMotion::Each(F&& f) const {
  for (const engine::Handle<ViewMotion>& h : motions) {
    ViewMotion* m = h.Get();
    // The comparison with this stops a composite listed among its own motions from calling itself
    // without end.
    if (!m || m == this || !m->Enabled()) continue;
    f(*m);
  }
}

void CompositeViewMotion::PlayShow() { Each([](ViewMotion& m) { m.PlayShow(); }); }
void CompositeViewMotion::PlayHide() { Each([](ViewMotion& m) { m.PlayHide(); }); }
void CompositeViewMotion::CancelAndRest() { Each([](ViewMotion& m) { m.CancelAndRest(); }); }
void CompositeViewMotion::FinishShow() { Each([](ViewMotion& m) { m.FinishShow(); }); }
void CompositeViewMotion::PrepareShow() { Each([](ViewMotion& m) { m.PrepareShow(); }); }

float CompositeViewMotion::HideDuration() const {
  float d = 0.0f;
  // Motions of 0.2 and 0.35 s give 0.35, and an empty list gives 0.
  Each([&](ViewMotion& m) { d = std::max(d, m.HideDuration()); });
  return d;
}

float CompositeViewMotion::MinShowDuration() const {
  float d = 0.0f;
  Each([&](ViewMotion& m) {
    // Motions that do not implement ILoadingPresentation add nothing to the result.
    if (auto* p = dynamic_cast<ILoadingPresentation*>(&m)) d = std::max(d, p->MinShowDuration());
  });
  return d;
}

float CompositeViewMotion::HideFadeDelay() const {
  float d = 0.0f;
  Each([&](ViewMotion& m) {
    if (auto* p = dynamic_cast<ILoadingPresentation*>(&m)) d = std::max(d, p->HideFadeDelay());
  });
  return d;
}

void CompositeViewMotion::OnLoadingProgress(float progress01) {
  Each([&](ViewMotion& m) {
    if (auto* p = dynamic_cast<ILoadingPresentation*>(&m)) p->OnLoadingProgress(progress01);
  });
}
