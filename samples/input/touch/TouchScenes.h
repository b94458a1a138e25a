#pragma once
// The touch family's scene groups, each adding its entries to the catalogue.

#include <functional>
#include <string>

#include "samples/input/harness/SampleCatalog.h"

namespace Samples::Touch {

void RegisterDialScenes(SampleCatalog& catalog);
void RegisterPressureScenes(SampleCatalog& catalog);
void RegisterTapScenes(SampleCatalog& catalog);

// A touch-family entry with its name, description and builder (scripts added by the caller).
inline SampleEntry Entry(std::string name, std::string description, std::function<void(SampleContext&)> build) {
  return SampleEntry::Of("touch", std::move(name), std::move(description), std::move(build));
}

// The scene's first component of type T (checks read the samples through it).
template <class T>
T* Find(SampleChecks& c) {
  return c.Context().Runtime().FindFirst<T>();
}

// A finger circling a dial scene's dial on its rim (degrees counter-clockwise from the right).
SampleScript DialCircle(float fromDegrees, float toDegrees, int steps, bool release = true);
// A finger pressing at `at`, its pressure ramped each frame from `from` to `to`, left down.
SampleScript PressHold(engine::Vector2 at, float from, float to, float seconds);

}  // namespace Samples::Touch
