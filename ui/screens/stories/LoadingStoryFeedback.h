#pragma once
// Turns the logo story's beats into UI sounds and vibrations.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "ui/framework/contracts/UiSound.h"
#include "ui/screens/stories/LoadingStoryConfig.h"

class LoadingLogoStoryMotion;

class LoadingStoryFeedback : public engine::Component {
 public:
  engine::Handle<LoadingLogoStoryMotion> story;

  // Editor reset: the motion on the same object.
  void Reset();
  void HandleBeat(LoadingStoryBeat beat);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Sound(Quorvel::UI::UiSound sound, bool repeating) const;
  void Vibrate(int type) const;
  engine::Handle<LoadingLogoStoryMotion> subscribed_;
};
