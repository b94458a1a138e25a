#pragma once
// The ordered steps of a tutorial and the play mode steps inherit.

#include <memory>
#include <string>
#include <vector>

#include "tutorial/engine/TutorialStep.h"

namespace BaseUI::Tutorial {

class TutorialSequence {
 public:
  std::string name;
  StepPlayMode defaultPlayMode = StepPlayMode::Once;
  std::vector<std::shared_ptr<TutorialStep>> steps;  // an entry may be empty

  // The step's own mode unless it inherits (or there is no step): the sequence's default.
  StepPlayMode ResolvePlayMode(const TutorialStep* step) const {
    if (step && step->playMode != StepPlayMode::InheritSequence) return step->playMode;
    return defaultPlayMode;
  }
};

}  // namespace BaseUI::Tutorial
