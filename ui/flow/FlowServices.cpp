/*
 * Joins FlowServices to every runtime from a static initialiser and finds the current runtime's
 * instance, or null.
 */
#include "ui/flow/FlowServices.h"

namespace Quorvel::UI {

namespace {

[[maybe_unused]] const bool JoinsEveryRuntime = engine::JoinEveryRuntime<FlowServices>("ui.flow");

}  // namespace

FlowServices::FlowServices(engine::Runtime&) {}

FlowServices* FlowServices::Current() {
  return engine::CurrentExtensionOrNull<FlowServices>();
}

}  // namespace Quorvel::UI
