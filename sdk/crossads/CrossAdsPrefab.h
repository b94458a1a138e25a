#pragma once
// The component on the cross-promotion view template: the game-name text, the framed video
// object, the inner content and the pop-in curve. Tapping the view calls OnClickCross.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Curve.h"
#include "engine/ui/UiText.h"

namespace Olvane::Sdk {

class CrossAdsPrefab : public engine::Component {
 public:
  engine::Handle<engine::Object> parent;
  engine::Handle<engine::UiText> textGameName;
  engine::Handle<engine::Object> viewFrame;
  engine::Handle<engine::Object> objCrossAds;
  engine::Curve curveIn;
  std::function<void()> OnClickCross;

  void ClickCrossAds() {
    if (OnClickCross) OnClickCross();
  }

 protected:
  // A view made from a template finds its parts by name: "ViewFrame", "Content" and the
  // text "GameName" under the content.
  void OnCreate() override;
};

// Builds the default templates and registers them under "CrossAds/CrossAdsCanvas" and
// "CrossAds/CrossAds", and the render texture name "CrossAds/CrossAdsView".
void RegisterDefaultCrossAdsResources();

}  // namespace Olvane::Sdk
