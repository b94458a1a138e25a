/*
 * Turns a std::type_info into a short readable name: the mangled text is demangled through the C++
 * ABI, then cut after the last "::" that lies outside brackets.
 */
#include "engine/reflect/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace engine {

namespace {

std::string Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle hands back a malloc'd buffer, hence std::free as the deleter; when demangling
  // fails the mangled text is returned instead.
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

// Drops every qualifier outside template arguments: "a::B<c::D>" -> "B<c::D>".
std::string StripQualifiers(std::string_view name) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(') {
      ++depth;
    } else if (c == '>' || c == ')') {
      --depth;
    } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      // For "a::b::X" start moves from 0 to 3 to 6, leaving "X".
      start = i + 2;
      ++i;
    }
  }
  return std::string(name.substr(start));
}

}  // namespace

std::string ShortTypeName(const std::type_info& type) { return StripQualifiers(Demangle(type.name())); }

}  // namespace engine
