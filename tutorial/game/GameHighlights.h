#pragma once
// The game's highlight providers: a display element as a round hole, an action on the
// game (the counter's pulse), the whole stage as one pass-through hole, and the cannon as
// a silhouette (or round hole). Clear does nothing in any of them.

#include <functional>

#include "tutorial/engine/TutorialInterfaces.h"
#include "tutorial/game/IQuorvelTutorialContext.h"

namespace Quorvel::Tutorial {

class HudFocusHighlight final : public BaseUI::Tutorial::IHighlightTargetProvider {
 public:
  using Resolver = std::function<engine::Handle<engine::UiRect>(ITutorialHudAnchors&)>;
  HudFocusHighlight(Resolver resolve, bool passThrough, float scale)
      : _resolve(std::move(resolve)), _passThrough(passThrough), _scale(scale) {}
  void Apply(BaseUI::Tutorial::StepRuntime& runtime) override;
  void Clear() override {}

 private:
  Resolver _resolve;
  bool _passThrough;
  float _scale;
};

class ActionHighlight final : public BaseUI::Tutorial::IHighlightTargetProvider {
 public:
  explicit ActionHighlight(std::function<void(IQuorvelTutorialContext*)> action) : _action(std::move(action)) {}
  void Apply(BaseUI::Tutorial::StepRuntime& runtime) override;
  void Clear() override {}
  void Reapply(BaseUI::Tutorial::StepRuntime&) override {}  // the act is done once

 private:
  std::function<void(IQuorvelTutorialContext*)> _action;
};

class StageFocusHighlight final : public BaseUI::Tutorial::IHighlightTargetProvider {
 public:
  explicit StageFocusHighlight(float scale) : _scale(scale) {}
  void Apply(BaseUI::Tutorial::StepRuntime& runtime) override;
  void Clear() override {}

 private:
  float _scale;
};

class CannonFocusHighlight final : public BaseUI::Tutorial::IHighlightTargetProvider {
 public:
  CannonFocusHighlight(bool passThrough, float scale, bool silhouette)
      : _passThrough(passThrough), _scale(scale), _silhouette(silhouette) {}
  void Apply(BaseUI::Tutorial::StepRuntime& runtime) override;
  void Clear() override {}

 private:
  bool _passThrough;
  float _scale;
  bool _silhouette;
};

}  // namespace Quorvel::Tutorial
