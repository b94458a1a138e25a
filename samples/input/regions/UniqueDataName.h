#pragma once
// Names for the files samples write into the persistent data folder (screenshots, log
// exports): stamped with the local date and time, and never the name of an earlier file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CoreModules::InputManagerSystem::Examples {

// "<prefix><yyyyMMdd_HHmmss><extension>" for `localTicks`, or with "_2", "_3", ... before
// the extension when `folder` of the persistent data folder already holds that name or
// `taken` lists it (files asked for but not written yet). The returned name is relative to
// `folder`. None, with a warning, when a part holds a path separator, a NUL or "..", when
// the ticks are no date, or when a thousand names of that second are used.
std::optional<std::string> UniqueDataName(std::string_view folder, std::string_view prefix, std::int64_t localTicks,
                                          std::string_view extension, const std::vector<std::string>& taken = {});

}  // namespace CoreModules::InputManagerSystem::Examples
