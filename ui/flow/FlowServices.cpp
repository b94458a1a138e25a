#include "ui/flow/FlowServices.h"

namespace Quorvel::UI {

namespace {

[[maybe_unused]] const bool JoinsEveryRuntime =
    (engine::Runtime::AddServiceInstaller("ui.flow", [](engine::Runtime& runtime) { runtime.Extension<FlowServices>(); }),
     true);

}  // namespace

FlowServices::FlowServices(engine::Runtime&) {}

FlowServices* FlowServices::Current() {
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  return runtime ? runtime->FindExtension<FlowServices>() : nullptr;
}

}  // namespace Quorvel::UI
