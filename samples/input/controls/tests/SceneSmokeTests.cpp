// Every scene of the family through the samples' one smoke test (harness/testing/SceneSmoke.h):
// its built-in scripts pass their checks, and it runs as the runner's smoke run plays it.
#include "samples/input/controls/ControlsSamples.h"
#include "samples/input/harness/testing/SceneSmoke.h"

namespace {

constexpr Samples::Testing::SmokeFamily Controls{&RegisterControlsSamples, "controls"};

}  // namespace

QV_SAMPLE_SCENE_SMOKE(Controls);
