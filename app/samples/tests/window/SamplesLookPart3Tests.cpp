// The regions, interaction and handling scenes in a window, looked at as a person would
// (SceneLook.h).
#include "app/samples/tests/window/SceneLook.h"

namespace SamplesLook {

// Its own fixture, so the look check's test lives once in this binary.
class FamilyLook : public SceneLook {};

TEST_P(FamilyLook, ShowsWhatItDrives) { LookAtScene(); }

INSTANTIATE_TEST_SUITE_P(Regions, FamilyLook, ScenesOf("regions"), SceneName);
INSTANTIATE_TEST_SUITE_P(Interaction, FamilyLook, ScenesOf("interaction"), SceneName);
INSTANTIATE_TEST_SUITE_P(Handling, FamilyLook, ScenesOf("handling"), SceneName);

}  // namespace SamplesLook
