#pragma once
// Short type names for log lines and error messages: the type's own name without its
// namespaces ("a::b::LevelWonSignal" -> "LevelWonSignal").

#include <string>
#include <typeinfo>

namespace engine {

std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& ShortTypeName() {
  static const std::string name = ShortTypeName(typeid(T));
  return name;
}

}  // namespace engine
