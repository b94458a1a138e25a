// Every scene of these families in a window, looked at as a person would (SceneLook.h).
#include "app/samples/tests/window/SceneLook.h"

namespace SamplesLook {

TEST_P(SceneLook, ShowsWhatItDrives) { LookAtScene(); }
// A family joins below once its scenes show what they drive.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SceneLook);

INSTANTIATE_TEST_SUITE_P(Controls, SceneLook, ScenesOf("controls"), SceneName);
INSTANTIATE_TEST_SUITE_P(Selection, SceneLook, ScenesOf("selection"), SceneName);
INSTANTIATE_TEST_SUITE_P(Manipulation, SceneLook, ScenesOf("manipulation"), SceneName);
INSTANTIATE_TEST_SUITE_P(Touch, SceneLook, ScenesOf("touch"), SceneName);
INSTANTIATE_TEST_SUITE_P(Physics, SceneLook, ScenesOf("physics"), SceneName);

}  // namespace SamplesLook
