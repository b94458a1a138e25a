/*
 * Requests the energy panel's rewarded ad, or nothing without a bridge.
 */
#include "ui/framework/popups/LegacyPanels.h"

#include "sdk/Bridge.h"

void Energy::OnClickFreeVideo() {
  if (Bridge* b = Bridge::Instance()) b->ShowRewardedAd([] {}, {}, "energy", 0);
}
