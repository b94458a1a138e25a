#include "tutorial/engine/CompositeHighlight.h"

namespace BaseUI::Tutorial {

void CompositeHighlight::Apply(StepRuntime& runtime) {
  for (const auto& child : _children) {
    if (!child) continue;
    const UiTarget before = runtime.UITarget;
    child->Apply(runtime);
    if (before) runtime.UITarget = before;
  }
}

void CompositeHighlight::Clear() {
  for (const auto& child : _children) {
    if (child) child->Clear();
  }
}

const std::shared_ptr<NullHighlight>& NullHighlight::Instance() {
  static const std::shared_ptr<NullHighlight> instance = std::make_shared<NullHighlight>();
  return instance;
}

}  // namespace BaseUI::Tutorial
