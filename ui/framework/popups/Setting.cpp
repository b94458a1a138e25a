/*
 * Redraws the three switch icons before the base show begins, and passes the two legal links to
 * the bridge if one exists.
 */
#include "ui/framework/popups/Setting.h"

#include "sdk/Bridge.h"

void Setting::ShowView(engine::Action<> onCompleted, bool ignoreTimeScale) {
  RefreshIcons();
  BaseView::ShowView(std::move(onCompleted), ignoreTimeScale);
}

void Setting::OnTermsOfServicesButtonClick() {
  if (Bridge* b = Bridge::Instance()) b->TermsOfService();
}

void Setting::OnPrivacyButtonClick() {
  if (Bridge* b = Bridge::Instance()) b->PrivacyPolicy();
}
