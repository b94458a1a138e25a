#pragma once
// Short (unqualified) type names for the library's diagnostic texts: "TapData".

#include <string>
#include <typeinfo>

namespace CoreModules::InputManagerSystem::detail {

std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& ShortTypeName() {
  static const std::string name = ShortTypeName(typeid(T));
  return name;
}

}  // namespace CoreModules::InputManagerSystem::detail
