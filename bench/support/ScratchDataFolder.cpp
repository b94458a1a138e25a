// Compiled into every benchmark program: the run plays in a scratch data folder, never the
// user's (a benchmarked scene may store preferences).

#include "engine/files/testing/ScratchData.h"

namespace {
engine::testing::ScratchData scratch;
}  // namespace
