#pragma once
// Recordings that ship with the samples, built into the library from the folder's
// recordings/ files.

#include <string_view>

namespace CoreModules::InputManagerSystem::Examples::Recording {

// "tutorial_swipe_right.json" as committed: one finger pressing at the left and swiping right.
std::string_view ShippedTutorialSwipeRight();

}  // namespace CoreModules::InputManagerSystem::Examples::Recording
