#include "input/core/InputTime.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace CoreModules::InputManagerSystem::detail {

float Now() { return engine::Runtime::CurrentOrNull() ? engine::Time::Now() : 0.0f; }
float DeltaTime() { return engine::Runtime::CurrentOrNull() ? engine::Time::DeltaTime() : 0.0f; }
std::uint64_t FrameCount() { return engine::Runtime::CurrentOrNull() ? engine::Time::FrameCount() : 0; }

}  // namespace CoreModules::InputManagerSystem::detail
