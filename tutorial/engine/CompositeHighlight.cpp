/*
 * Passes each highlight call to the children in list order, skipping null entries, and guards the
 * runtime's UI target between them.
 */
#include "tutorial/engine/CompositeHighlight.h"

namespace BaseUI::Tutorial {

template <typename Each>
void CompositeHighlight::Visit(StepRuntime& runtime, Each each) {
  for (const auto& child : _children) {
    if (!child) continue;
    // A target set before this child runs is put back afterwards. If the first child sets A and
    // the second sets B, A remains.
    const UiTarget before = runtime.UITarget;
    each(*child);
    if (before) runtime.UITarget = before;
  }
}

void CompositeHighlight::Apply(StepRuntime& runtime) {
  Visit(runtime, [&](IHighlightTargetProvider& child) { child.Apply(runtime); });
}

void CompositeHighlight::Reapply(StepRuntime& runtime) {
  Visit(runtime, [&](IHighlightTargetProvider& child) { child.Reapply(runtime); });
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
