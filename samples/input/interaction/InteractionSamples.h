#pragma once
// The drag, kinematics, selectable, flick and swipe sample scenes, registered by name with
// their built-in scripts.

#include "samples/input/harness/SampleCatalog.h"

void RegisterInteractionSamples(Samples::SampleCatalog& catalog);
