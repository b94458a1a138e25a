#pragma once
// Highlight composition: children applied in order (the first UI target set wins, world
// targets and holes accumulate), and the highlight that does nothing.

#include <memory>
#include <vector>

#include "tutorial/engine/TutorialInterfaces.h"

namespace BaseUI::Tutorial {

class CompositeHighlight final : public IHighlightTargetProvider {
 public:
  explicit CompositeHighlight(std::vector<std::shared_ptr<IHighlightTargetProvider>> children)
      : _children(std::move(children)) {}
  void Apply(StepRuntime& runtime) override;
  void Clear() override;
  void Reapply(StepRuntime& runtime) override;

 private:
  template <typename Each>
  void Visit(StepRuntime& runtime, Each each);

  std::vector<std::shared_ptr<IHighlightTargetProvider>> _children;
};

class NullHighlight final : public IHighlightTargetProvider {
 public:
  static const std::shared_ptr<NullHighlight>& Instance();
  void Apply(StepRuntime&) override {}
  void Clear() override {}
};

}  // namespace BaseUI::Tutorial
