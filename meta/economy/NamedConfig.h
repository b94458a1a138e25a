#pragma once
// The economy's assets are named by the gameplay configuration: an empty name is no asset,
// a name without its file is logged once here.

#include <memory>
#include <string>
#include <string_view>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Quorvel::Meta {

// "config/<name>.json" over T's defaults; null for an empty name, or (with the warning
// `missing`, whose {0} is the name) when the asset is missing or unreadable.
template <class T>
std::shared_ptr<T> LoadNamedConfig(const std::string& name, std::string_view missing) {
  if (name.empty()) return nullptr;
  auto config = std::make_shared<T>();
  if (engine::Resources::TryLoadConfig(name, *config)) return config;
  engine::Log::Warning(engine::Format(missing, name));
  return nullptr;
}

}  // namespace Quorvel::Meta
