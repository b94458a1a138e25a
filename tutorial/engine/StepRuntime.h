#pragma once
// The state of the armed or running step; one object owned by the engine and reused for
// every step.

#include <any>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "tutorial/engine/TutorialFocus.h"

namespace engine {
class UiRect;
}

namespace BaseUI::Tutorial {

class TutorialStep;
class ITutorialContext;
class ITutorialPresenter;

using TransformList = std::shared_ptr<const std::vector<engine::Handle<engine::Object>>>;

class StepRuntime {
 public:
  StepRuntime() { Focus.reserve(4); }

  std::shared_ptr<TutorialStep> Step;
  ITutorialContext* Context = nullptr;
  ITutorialPresenter* Presenter = nullptr;
  engine::Handle<engine::UiRect> UITarget;
  bool HasWorldTarget = false;
  engine::Vector3 WorldTarget;
  engine::Vector3 WorldSize{2.0f, 2.0f, 0.0f};
  TransformList ExtraHighlights;
  std::any UserData;
  std::vector<TutorialFocus> Focus;

  // Forgets the step and its targets; Context and Presenter stay.
  void Reset() {
    Step.reset();
    ExtraHighlights.reset();
    UserData.reset();
    ClearTargets();
  }

  // Forgets what a highlight found: the targets and the holes.
  void ClearTargets() {
    UITarget = {};
    HasWorldTarget = false;
    WorldTarget = engine::Vector3();
    WorldSize = engine::Vector3(2.0f, 2.0f, 0.0f);
    Focus.clear();
  }
};

}  // namespace BaseUI::Tutorial
