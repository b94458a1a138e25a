#pragma once
// The engine's scaled game time for the input library's plain classes, which may be
// built outside a running runtime (then time reads 0 and the frame count 0).

#include <cstdint>

namespace CoreModules::InputManagerSystem::detail {

float Now();
float DeltaTime();
std::uint64_t FrameCount();

}  // namespace CoreModules::InputManagerSystem::detail
