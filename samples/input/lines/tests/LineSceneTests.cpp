// Every line scene through the samples' one smoke test (harness/testing/SceneSmoke.h): its
// built-in scripts pass their checks (each sample's happy path through real touches), and it
// runs as the runner's smoke run plays it.
#include "samples/input/harness/testing/SceneSmoke.h"
#include "samples/input/lines/LinesSamples.h"

namespace {

constexpr Samples::Testing::SmokeFamily Lines{&RegisterLinesSamples, "lines"};

}  // namespace

QV_SAMPLE_SCENE_SMOKE(Lines);
