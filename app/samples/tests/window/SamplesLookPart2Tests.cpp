// Every scene of these families in a window, looked at as a person would (SceneLook.h).
#include "app/samples/tests/window/SceneLook.h"

namespace SamplesLook {

TEST_P(SceneLook, ShowsWhatItDrives) { LookAtScene(); }

INSTANTIATE_TEST_SUITE_P(Gestures, SceneLook, ScenesOf("gestures"), SceneName);
INSTANTIATE_TEST_SUITE_P(Strokes, SceneLook, ScenesOf("strokes"), SceneName);
INSTANTIATE_TEST_SUITE_P(Lines, SceneLook, ScenesOf("lines"), SceneName);
INSTANTIATE_TEST_SUITE_P(Recording, SceneLook, ScenesOf("recording"), SceneName);
INSTANTIATE_TEST_SUITE_P(Sensors, SceneLook, ScenesOf("sensors"), SceneName);

}  // namespace SamplesLook
